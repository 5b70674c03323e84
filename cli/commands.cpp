#include "cli/cli.h"
#include "cli/commands.h"

QList<Command> commands()
{
    return {
        {u"checksum", u"checksum FILE [--json]        print the file's SHA-256 as the portal checks it", &checksumCommand},
    };
}

#include "cli/cli.h"
#include "cli/commands.h"

QList<Command> commands()
{
    return {
        {u"catalog", u"catalog [--json]              load the catalog once and print it", &catalogCommand},
        {u"checksum", u"checksum FILE [--json]        print the file's SHA-256 as the portal checks it", &checksumCommand},
    };
}

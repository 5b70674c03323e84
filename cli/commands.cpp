#include "cli/cli.h"
#include "cli/commands.h"

QList<Command> commands()
{
    return {
        {u"account", u"account [sign-in [--no-browser] | refresh | sign-out [--anyway]] [--json]", accountCommand},
    };
}

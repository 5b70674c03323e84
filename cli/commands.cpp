#include "cli/cli.h"
#include "cli/commands.h"

QList<Command> commands()
{
    return {};
}

#include "cli/commands.h"
#include "cli/cli.h"

QList<Command> commands()
{
    return {
        { u"catalog", u"catalog [--json]              load the catalog once and print it", &catalogCommand },
        { u"checksum", u"checksum FILE [--json]        print the file's SHA-256 as the portal checks it",
            &checksumCommand },
        { u"list", u"list [--json]                 the plug-ins and their state on this machine", &listCommand },
        { u"install", u"install [--json] ID           install a plug-in", &installCommand },
        { u"update", u"update [--json] ID | --all    update a plug-in, or every one with an update", &updateCommand },
        { u"remove", u"remove [--json] ID            remove a plug-in", &removeCommand },
        { u"activity", u"activity [--json] [--clear]   the activity log, newest first; --clear empties it",
            &activityCommand },
        { u"status", u"status [--json]               Premiere Pro, Adobe's installer and the service: found or not",
            &statusCommand },
        { u"download-portal", u"download-portal               download the newer portal into Downloads",
            &downloadPortalCommand },
        { u"account",
            u"account [--json]              this Mac's sign-in: account sign-in [--no-browser], refresh, sign-out "
            u"[--anyway]",
            &accountCommand },
    };
}

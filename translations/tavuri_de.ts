<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AccountModel</name>
    <message>
        <source>Not seen yet</source>
        <translation>Noch nicht gesehen</translation>
    </message>
    <message>
        <source>Last seen just now</source>
        <translation>Zuletzt gerade eben gesehen</translation>
    </message>
    <message>
        <source>Last seen %1</source>
        <extracomment>%1 is how long ago, such as &quot;3 hours ago&quot;.</extracomment>
        <translation>Zuletzt gesehen %1</translation>
    </message>
    <message>
        <source>Portal signed you out because the saved sign-in couldn&apos;t be read.</source>
        <translation>Portal hat dich abgemeldet, weil die gespeicherte Anmeldung nicht gelesen werden konnte.</translation>
    </message>
    <message>
        <source>{site} sent something Portal couldn&apos;t read. Try again in a moment.</source>
        <translation>{site} hat etwas geschickt, das Portal nicht lesen konnte. Versuch es gleich noch einmal.</translation>
    </message>
    <message>
        <source>{site} couldn&apos;t start sign-in (error %1). Try again in a moment.</source>
        <translation>{site} konnte die Anmeldung nicht starten (Fehler %1). Versuch es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Can&apos;t reach {site}. Check your internet connection and try again.</source>
        <translation>{site} ist nicht erreichbar. Prüf deine Internetverbindung und versuch es noch einmal.</translation>
    </message>
    <message>
        <source>{site} sent something Portal couldn&apos;t read. Try again.</source>
        <translation>{site} hat etwas geschickt, das Portal nicht lesen konnte. Versuch es noch einmal.</translation>
    </message>
</context>
<context>
    <name>AccountPresenter</name>
    <message>
        <source>Finish signing in with your browser.</source>
        <translation>Schließ die Anmeldung in deinem Browser ab.</translation>
    </message>
    <message>
        <source>Not signed in. Free products never need an account.</source>
        <translation>Nicht angemeldet. Kostenlose Produkte brauchen nie ein Konto.</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>Couldn&apos;t sign in</source>
        <translation>Anmelden fehlgeschlagen</translation>
    </message>
    <message>
        <source>Signing in isn&apos;t open yet</source>
        <translation>Anmelden ist noch nicht möglich</translation>
    </message>
    <message>
        <source>That code ran out</source>
        <translation>Der Code ist abgelaufen</translation>
    </message>
    <message>
        <source>Portal can&apos;t open your saved sign-in</source>
        <translation>Portal kann deine gespeicherte Anmeldung nicht öffnen</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach {site}</source>
        <translation>{site} war nicht erreichbar</translation>
    </message>
    <message>
        <source>Your browser is open</source>
        <translation>Dein Browser ist offen</translation>
    </message>
    <message>
        <source>Sign in to your account</source>
        <translation>Melde dich bei deinem Konto an</translation>
    </message>
    <message>
        <source>Contacting {site}…</source>
        <translation>Verbindung zu {site}…</translation>
    </message>
    <message>
        <source>Signing out…</source>
        <translation>Abmelden…</translation>
    </message>
    <message>
        <source>{site} doesn&apos;t offer accounts just yet. Everything else in Portal keeps working, and free products never need one.</source>
        <extracomment>{site} is the service&apos;s host name; keep it as it is.</extracomment>
        <translation>{site} bietet noch keine Konten an. Alles andere in Portal funktioniert weiter, und kostenlose Produkte brauchen nie eins.</translation>
    </message>
    <message>
        <source>Codes last 10 minutes. Start again to get a new one.</source>
        <translation>Codes gelten 10 Minuten. Fang neu an, um einen neuen zu bekommen.</translation>
    </message>
    <message>
        <source>Signing in happens in your browser, with your e-mail address, Google or Discord. There is no password to remember.</source>
        <translation>Du meldest dich im Browser an, mit deiner E-Mail-Adresse, Google oder Discord. Ein Passwort musst du dir nicht merken.</translation>
    </message>
    <message>
        <source>Try again</source>
        <translation>Noch einmal</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Sign in again</source>
        <translation>Neu anmelden</translation>
    </message>
    <message>
        <source>Sign out anyway</source>
        <translation>Trotzdem abmelden</translation>
    </message>
    <message>
        <source>Open {site}/device</source>
        <translation>{site}/device öffnen</translation>
    </message>
    <message>
        <source>Can&apos;t reach {site}. Still trying…</source>
        <translation>{site} ist nicht erreichbar. Portal versucht es weiter…</translation>
    </message>
    <message>
        <source>Waiting for you…</source>
        <translation>Wartet auf dich…</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Neu prüfen</translation>
    </message>
    <message>
        <source>Remove on {site}</source>
        <translation>Auf {site} entfernen</translation>
    </message>
    <message>
        <source>Cancel signing in</source>
        <translation>Anmeldung abbrechen</translation>
    </message>
    <message>
        <source>Cancel signing out</source>
        <translation>Abmeldung abbrechen</translation>
    </message>
    <message>
        <source>Checking the account…</source>
        <extracomment>The account page&apos;s &quot;Check again&quot; as a screen reader names it, apart from the catalog&apos;s.</extracomment>
        <translation>Konto wird geprüft…</translation>
    </message>
    <message>
        <source>Check the account again</source>
        <translation>Konto neu prüfen</translation>
    </message>
    <message>
        <source>Code %1</source>
        <extracomment>%1 is the sign-in code spelt out: &quot;W D J B, M J H T&quot;.</extracomment>
        <translation>Code %1</translation>
    </message>
</context>
<context>
    <name>AccountView</name>
    <message>
        <source>account</source>
        <extracomment>The page title, written in lower case in the display face.</extracomment>
        <translation>konto</translation>
    </message>
    <message>
        <source>Getting your account details…</source>
        <translation>Deine Kontodaten werden geladen…</translation>
    </message>
    <message>
        <source>Account settings</source>
        <translation>Kontoeinstellungen</translation>
    </message>
    <message>
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
</context>
<context>
    <name>ActivityItem</name>
    <message>
        <source>Could not install %1</source>
        <translation>%1 konnte nicht installiert werden</translation>
    </message>
    <message>
        <source>Installed %1 %2</source>
        <translation>%1 %2 installiert</translation>
    </message>
    <message>
        <source>Could not update %1</source>
        <translation>%1 konnte nicht aktualisiert werden</translation>
    </message>
    <message>
        <source>Updated %1 to %2</source>
        <translation>%1 auf %2 aktualisiert</translation>
    </message>
    <message>
        <source>Removed %1</source>
        <translation>%1 entfernt</translation>
    </message>
</context>
<context>
    <name>ActivityPresenter</name>
    <message numerus="yes">
        <source>%n entry(s)</source>
        <extracomment>The activity log&apos;s list as a screen reader announces it.</extracomment>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ActivityView</name>
    <message>
        <source>activity</source>
        <extracomment>The page title, written in lower case in the display face.</extracomment>
        <translation>verlauf</translation>
    </message>
    <message>
        <source>What you&apos;ve installed, updated and removed here.</source>
        <translation>Was du hier installiert, aktualisiert und entfernt hast.</translation>
    </message>
    <message>
        <source>Clear</source>
        <extracomment>Empties the activity log.</extracomment>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Nothing yet. Installs and updates you do here will be listed.</source>
        <translation>Noch nichts. Was du hier installierst und aktualisierst, erscheint in dieser Liste.</translation>
    </message>
    <message>
        <source>Clear the activity</source>
        <translation>Verlauf leeren</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>Announcements</name>
    <message>
        <source>%1. %2</source>
        <extracomment>Said when a page comes forward: %1 is its name (&quot;Products&quot;), %2 its subtitle.</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>Said when the sign-in code shows: %1 is the card&apos;s sentence, %2 the code spelt out.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <comment>account card</comment>
        <extracomment>Said when the account shows a card of something gone wrong: its heading, then its text.</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Signed in.</source>
        <translation>Angemeldet.</translation>
    </message>
</context>
<context>
    <name>BetaChip</name>
    <message>
        <source>BETA</source>
        <extracomment>The chip of a product in beta, in capitals.</extracomment>
        <translation>BETA</translation>
    </message>
</context>
<context>
    <name>CatalogStore</name>
    <message>
        <source>Can&apos;t reach {site}.</source>
        <extracomment>{site} is the service&apos;s host name; keep it as it is.</extracomment>
        <translation>{site} ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The app list from {site} could not be read.</source>
        <translation>Die App-Liste von {site} konnte nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message>
        <source>Signing in isn&apos;t open on {site} yet. Everything else keeps working.</source>
        <translation>Anmelden ist auf {site} noch nicht möglich. Alles andere funktioniert weiter.</translation>
    </message>
    <message>
        <source>That code ran out. Start again to get a new one.</source>
        <translation>Der Code ist abgelaufen. Fang neu an, um einen neuen zu bekommen.</translation>
    </message>
    <message>
        <source>Couldn&apos;t reach {site} to sign out. Try again, or sign out here only with --anyway.</source>
        <translation>{site} war zum Abmelden nicht erreichbar. Versuch es noch einmal, oder melde dich mit --anyway nur hier ab.</translation>
    </message>
    <message>
        <source>Signed in as %1.</source>
        <translation>Angemeldet als %1.</translation>
    </message>
    <message>
        <source>Signed in.</source>
        <translation>Angemeldet.</translation>
    </message>
    <message>
        <source>The details could not be refreshed from {site}; these are the last known ones.</source>
        <translation>Die Angaben konnten nicht von {site} aktualisiert werden; das sind die zuletzt bekannten.</translation>
    </message>
    <message>
        <source>Not signed in.</source>
        <translation>Nicht angemeldet.</translation>
    </message>
    <message>
        <source>Code: %1</source>
        <translation>Code: %1</translation>
    </message>
    <message>
        <source>Confirm it at: %1</source>
        <translation>Bestätige ihn hier: %1</translation>
    </message>
    <message>
        <source>Can&apos;t reach {site}.</source>
        <translation>{site} ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The activity log is cleared.</source>
        <translation>Der Verlauf ist geleert.</translation>
    </message>
    <message>
        <source>Nothing has happened yet.</source>
        <translation>Bisher ist nichts passiert.</translation>
    </message>
    <message>
        <source>plug-in, coming soon</source>
        <extracomment>The kind of a catalog entry, in a table column.</extracomment>
        <translation>Plug-in, bald verfügbar</translation>
    </message>
    <message>
        <source>plug-in</source>
        <translation>Plug-in</translation>
    </message>
    <message>
        <source>(from the cached copy: the service could not be used)</source>
        <translation>(aus der gespeicherten Kopie: der Dienst war nicht nutzbar)</translation>
    </message>
    <message>
        <source>ID</source>
        <extracomment>Column headings of the catalog&apos;s table, in capitals.
----------
Column headings of the product list, in capitals.</extracomment>
        <translation>ID</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>VERSION</source>
        <translation>VERSION</translation>
    </message>
    <message>
        <source>KIND</source>
        <translation>ART</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>GRÖSSE</translation>
    </message>
    <message>
        <source>RELEASED</source>
        <translation>ERSCHIENEN</translation>
    </message>
    <message>
        <source>%1 (beta)</source>
        <extracomment>A product in beta in the catalog&apos;s table; %1 is its name.</extracomment>
        <translation>%1 (Beta)</translation>
    </message>
    <message numerus="yes">
        <source>%n product(s)</source>
        <translation>
            <numerusform>%n Produkt</numerusform>
            <numerusform>%n Produkte</numerusform>
        </translation>
    </message>
    <message>
        <source>the plug-ins and their state on this machine</source>
        <translation>die Plug-ins und ihr Stand auf diesem Rechner</translation>
    </message>
    <message>
        <source>update a plug-in, or every one with an update</source>
        <translation>ein Plug-in aktualisieren, oder jedes mit Update</translation>
    </message>
    <message>
        <source>remove a plug-in</source>
        <translation>ein Plug-in entfernen</translation>
    </message>
    <message>
        <source>download the newer portal into Downloads</source>
        <translation>das neuere Portal nach „Downloads“ laden</translation>
    </message>
    <message>
        <source>Portal %1 is up to date.</source>
        <translation>Portal %1 ist aktuell.</translation>
    </message>
    <message>
        <source>The download address in the app list is not valid.</source>
        <translation>Die Download-Adresse in der App-Liste ist ungültig.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A line of progress: %1 is what happens, such as &quot;Installing Cutter&quot;, %2 the step, such as &quot;Downloading…&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>ON THIS MACHINE</source>
        <translation>AUF DIESEM RECHNER</translation>
    </message>
    <message>
        <source>installed %1, update available</source>
        <extracomment>A product&apos;s state in the list; %1 is the version installed.</extracomment>
        <translation>%1 installiert, Update verfügbar</translation>
    </message>
    <message>
        <source>installed %1</source>
        <translation>%1 installiert</translation>
    </message>
    <message>
        <source>coming soon</source>
        <translation>bald verfügbar</translation>
    </message>
    <message>
        <source>not installed</source>
        <translation>nicht installiert</translation>
    </message>
    <message>
        <source>Portal %1 is available (this is %2): tavuri-portal-cli download-portal</source>
        <extracomment>%1 is the newer version, %2 the running one; keep the command as it is.</extracomment>
        <translation>Portal %1 ist verfügbar (dies ist %2): tavuri-portal-cli download-portal</translation>
    </message>
    <message>
        <source>Every installed plug-in is up to date.</source>
        <translation>Jedes installierte Plug-in ist aktuell.</translation>
    </message>
    <message>
        <source>%1 is coming soon and cannot be installed yet.</source>
        <translation>%1 kommt bald und kann noch nicht installiert werden.</translation>
    </message>
    <message>
        <source>%1 is not installed.</source>
        <translation>%1 ist nicht installiert.</translation>
    </message>
    <message>
        <source>Premiere Pro: %1</source>
        <extracomment>%1 is the list of Premiere Pro versions found.</extracomment>
        <translation>Premiere Pro: %1</translation>
    </message>
    <message>
        <source>Premiere Pro: not found</source>
        <translation>Premiere Pro: nicht gefunden</translation>
    </message>
    <message>
        <source>Adobe&apos;s plug-in installer: found</source>
        <extracomment>%1 is where the installer was looked for.</extracomment>
        <translation>Adobes Plug-in-Installer: gefunden</translation>
    </message>
    <message>
        <source>Adobe&apos;s plug-in installer: not found at %1</source>
        <translation>Adobes Plug-in-Installer: nicht gefunden unter %1</translation>
    </message>
    <message>
        <source>%1: reachable</source>
        <extracomment>%1 is the service&apos;s host name; %2 why it cannot be used.</extracomment>
        <translation>%1: erreichbar</translation>
    </message>
    <message>
        <source>portal</source>
        <extracomment>The kind of the catalog entry that is the portal itself, in a table column.</extracomment>
        <translation>Portal</translation>
    </message>
    <message>
        <source>Signing in did not finish.</source>
        <translation>Die Anmeldung wurde nicht abgeschlossen.</translation>
    </message>
    <message>
        <source>There is no action &quot;%1&quot;.</source>
        <translation>Es gibt keine Aktion „%1“.</translation>
    </message>
    <message>
        <source>The option &quot;--no-browser&quot; goes with sign-in only.</source>
        <translation>Die Option „--no-browser“ gehört nur zu sign-in.</translation>
    </message>
    <message>
        <source>The option &quot;--anyway&quot; goes with sign-out only.</source>
        <translation>Die Option „--anyway“ gehört nur zu sign-out.</translation>
    </message>
    <message>
        <source>(standard input)</source>
        <translation>(Standardeingabe)</translation>
    </message>
    <message>
        <source>The state file %1 could not be read: %2.</source>
        <translation>Die Zustandsdatei %1 konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The state file %1 is larger than 1 MiB.</source>
        <translation>Die Zustandsdatei %1 ist größer als 1 MiB.</translation>
    </message>
    <message>
        <source>The state file %1 is not JSON: %2 at byte %3.</source>
        <translation>Die Zustandsdatei %1 ist kein JSON: %2 bei Byte %3.</translation>
    </message>
    <message>
        <source>The state file %1 has the unknown key &quot;%2&quot;; it holds only &quot;products&quot;.</source>
        <translation>Die Zustandsdatei %1 hat den unbekannten Schlüssel „%2“; sie enthält nur „products“.</translation>
    </message>
    <message>
        <source>The state file %1 must hold an object {&quot;products&quot;: {&quot;ID&quot;: &quot;present&quot;, …}}.</source>
        <translation>Die Zustandsdatei %1 muss ein Objekt {&quot;products&quot;: {&quot;ID&quot;: &quot;present&quot;, …}} enthalten.</translation>
    </message>
    <message>
        <source>The state of &quot;%1&quot; in %2 must be &quot;present&quot;, &quot;latest&quot; or &quot;absent&quot;.</source>
        <translation>Der Zustand von „%1“ in %2 muss &quot;present&quot;, &quot;latest&quot; oder &quot;absent&quot; sein.</translation>
    </message>
    <message>
        <source>%1: could not write to standard output (%2).</source>
        <translation>%1: Die Standardausgabe konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Name the product&apos;s ID.</source>
        <translation>Gib die ID des Produkts an.</translation>
    </message>
    <message>
        <source>load the app list once and print its products</source>
        <translation>die App-Liste einmal laden und ihre Produkte ausgeben</translation>
    </message>
    <message>
        <source>Loads the app list once, from the service or else the cached copy, and prints every product in it with its fields.</source>
        <translation>Lädt die App-Liste einmal, vom Dienst oder sonst aus der gespeicherten Kopie, und gibt jedes Produkt darin mit seinen Feldern aus.</translation>
    </message>
    <message>
        <source>print the products and the fields the portal derives as JSON</source>
        <translation>die Produkte und die abgeleiteten Felder als JSON ausgeben</translation>
    </message>
    <message>
        <source>[--json] FILE</source>
        <translation>[--json] DATEI</translation>
    </message>
    <message>
        <source>print a file&apos;s SHA-256 as the portal checks a download</source>
        <translation>den SHA-256-Wert einer Datei ausgeben, wie Portal einen Download prüft</translation>
    </message>
    <message>
        <source>Prints the SHA-256 of FILE in lower-case hexadecimal, as the portal checks a download: what an app list&apos;s &quot;sha256&quot; must hold.</source>
        <translation>Gibt den SHA-256-Wert von DATEI in kleinen Hexadezimalziffern aus, wie Portal einen Download prüft: was im „sha256“ einer App-Liste stehen muss.</translation>
    </message>
    <message>
        <source>print the file, its size and its SHA-256 as JSON</source>
        <translation>die Datei, ihre Größe und ihren SHA-256-Wert als JSON ausgeben</translation>
    </message>
    <message>
        <source>Name the file.</source>
        <translation>Gib die Datei an.</translation>
    </message>
    <message>
        <source>Lists the app list&apos;s plug-ins with their state here (the installed version, an update, coming soon), and whether the installer agent, Premiere Pro and a newer portal were found.</source>
        <translation>Listet die Plug-ins der App-Liste mit ihrem Stand hier auf (die installierte Version, ein Update, bald verfügbar), und ob der Installer, Premiere Pro und ein neueres Portal gefunden wurden.</translation>
    </message>
    <message>
        <source>print the list as JSON</source>
        <translation>die Liste als JSON ausgeben</translation>
    </message>
    <message>
        <source>[--json] ID</source>
        <translation>[--json] ID</translation>
    </message>
    <message>
        <source>install a plug-in, or bring it to the newest version</source>
        <translation>ein Plug-in installieren oder auf die neueste Version bringen</translation>
    </message>
    <message>
        <source>Installs the plug-in ID, or updates it when an older version is installed. When the newest version is installed already, nothing is downloaded or logged and the command succeeds.</source>
        <translation>Installiert das Plug-in ID, oder aktualisiert es, wenn eine ältere Version installiert ist. Ist die neueste Version schon installiert, wird nichts heruntergeladen oder protokolliert, und der Befehl gelingt.</translation>
    </message>
    <message>
        <source>print the outcome as JSON</source>
        <translation>das Ergebnis als JSON ausgeben</translation>
    </message>
    <message>
        <source>[--json] ID | --all</source>
        <translation>[--json] ID | --all</translation>
    </message>
    <message>
        <source>Updates the plug-in ID to the newest version, or with --all every installed plug-in that has an update. A plug-in that is up to date, or not installed, is left as it is and the command succeeds.</source>
        <translation>Aktualisiert das Plug-in ID auf die neueste Version, oder mit --all jedes installierte Plug-in mit Update. Ein aktuelles oder nicht installiertes Plug-in bleibt, wie es ist, und der Befehl gelingt.</translation>
    </message>
    <message>
        <source>print the outcome (a list of outcomes with --all) as JSON</source>
        <translation>das Ergebnis (mit --all eine Liste von Ergebnissen) als JSON ausgeben</translation>
    </message>
    <message>
        <source>update every installed plug-in that has an update</source>
        <translation>jedes installierte Plug-in mit Update aktualisieren</translation>
    </message>
    <message>
        <source>Removes the plug-in ID through Adobe&apos;s installer agent. When it is not installed, nothing is done and the command succeeds.</source>
        <translation>Entfernt das Plug-in ID über Adobes Installer. Ist es nicht installiert, passiert nichts, und der Befehl gelingt.</translation>
    </message>
    <message>
        <source>[--check] [--json] FILE</source>
        <translation>[--check] [--json] DATEI</translation>
    </message>
    <message>
        <source>bring the plug-ins to the states a file asks for</source>
        <translation>die Plug-ins in den Zustand bringen, den eine Datei verlangt</translation>
    </message>
    <message>
        <source>Reads FILE (&quot;-&quot; for standard input), a JSON object {&quot;products&quot;: {&quot;ID&quot;: &quot;present&quot; | &quot;latest&quot; | &quot;absent&quot;, ...}}, and brings each product to its state, in the order of the IDs: present installs it unless it is installed, latest also updates an older version, absent removes it. A product that fails does not stop the others; the exit status is the highest of the products&apos;.</source>
        <translation>Liest DATEI („-“ für die Standardeingabe), ein JSON-Objekt {&quot;products&quot;: {&quot;ID&quot;: &quot;present&quot; | &quot;latest&quot; | &quot;absent&quot;, ...}}, und bringt jedes Produkt in seinen Zustand, in der Reihenfolge der IDs: present installiert es, wenn es nicht installiert ist, latest aktualisiert auch eine ältere Version, absent entfernt es. Ein Produkt, das scheitert, hält die anderen nicht auf; der Exit-Status ist der höchste der Produkte.</translation>
    </message>
    <message>
        <source>say what would be done, and change nothing: no download, no installer</source>
        <translation>sagen, was getan würde, und nichts ändern: kein Download, kein Installer</translation>
    </message>
    <message>
        <source>print the outcome as JSON: {&quot;ok&quot;, &quot;changed&quot;, &quot;results&quot;: [an outcome per product]}</source>
        <translation>das Ergebnis als JSON ausgeben: {&quot;ok&quot;, &quot;changed&quot;, &quot;results&quot;: [ein Ergebnis je Produkt]}</translation>
    </message>
    <message>
        <source>Name the state file, or - for standard input.</source>
        <translation>Gib die Zustandsdatei an, oder - für die Standardeingabe.</translation>
    </message>
    <message>
        <source>[--json] [--clear]</source>
        <translation>[--json] [--clear]</translation>
    </message>
    <message>
        <source>the activity log, newest first</source>
        <translation>der Verlauf, Neuestes zuerst</translation>
    </message>
    <message>
        <source>Prints the activity log, newest first; --clear empties it.</source>
        <translation>Gibt den Verlauf aus, Neuestes zuerst; --clear leert ihn.</translation>
    </message>
    <message>
        <source>print the log&apos;s lines as JSON</source>
        <translation>die Einträge des Verlaufs als JSON ausgeben</translation>
    </message>
    <message>
        <source>empty the activity log</source>
        <translation>den Verlauf leeren</translation>
    </message>
    <message>
        <source>whether Premiere Pro, Adobe&apos;s installer and the service were found</source>
        <translation>ob Premiere Pro, Adobes Installer und der Dienst gefunden wurden</translation>
    </message>
    <message>
        <source>Says whether Premiere Pro, Adobe&apos;s plug-in installer agent and the service were found, and fails when one of them was not.</source>
        <translation>Sagt, ob Premiere Pro, Adobes Plug-in-Installer und der Dienst gefunden wurden, und scheitert, wenn eins davon fehlt.</translation>
    </message>
    <message>
        <source>print the three findings as JSON</source>
        <translation>die drei Befunde als JSON ausgeben</translation>
    </message>
    <message>
        <source>Downloads the newer portal&apos;s installer image into the Downloads folder, checks its SHA-256 and prints its path.</source>
        <translation>Lädt das Installationsimage des neueren Portals in den Ordner „Downloads“, prüft seinen SHA-256-Wert und gibt seinen Pfad aus.</translation>
    </message>
    <message>
        <source>[--json] [sign-in [--no-browser] | refresh | sign-out [--anyway]]</source>
        <translation>[--json] [sign-in [--no-browser] | refresh | sign-out [--anyway]]</translation>
    </message>
    <message>
        <source>print the account&apos;s state as JSON</source>
        <translation>den Zustand des Kontos als JSON ausgeben</translation>
    </message>
    <message>
        <source>sign-in: do not open the browser</source>
        <translation>sign-in: den Browser nicht öffnen</translation>
    </message>
    <message>
        <source>sign-out: sign out here even when the service cannot be reached</source>
        <translation>sign-out: hier abmelden, auch wenn der Dienst nicht erreichbar ist</translation>
    </message>
    <message>
        <source>Portal %1 is downloaded to %2.</source>
        <translation>Portal %1 ist nach %2 heruntergeladen.</translation>
    </message>
    <message>
        <source>the web service&apos;s base URL (else TAVURI_SITE_BASE, then the settings files)</source>
        <translation>die Basis-URL des Webdienstes (sonst TAVURI_SITE_BASE, dann die Einstellungsdateien)</translation>
    </message>
    <message>
        <source>the host name that messages show (else TAVURI_SITE_NAME)</source>
        <translation>der Hostname, den Meldungen zeigen (sonst TAVURI_SITE_NAME)</translation>
    </message>
    <message>
        <source>the folder that stands in for / (else TAVURI_SYSTEM_ROOT)</source>
        <translation>der Ordner, der für / steht (sonst TAVURI_SYSTEM_ROOT)</translation>
    </message>
    <message>
        <source>-h, --help</source>
        <translation>-h, --help</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>diese Hilfe zeigen und beenden</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]... COMMAND [ARGUMENT]...</source>
        <translation>Aufruf: %1 [OPTION]... BEFEHL [ARGUMENT]...</translation>
    </message>
    <message>
        <source>help [COMMAND]</source>
        <translation>help [BEFEHL]</translation>
    </message>
    <message>
        <source>show this help, or a command&apos;s</source>
        <translation>diese Hilfe zeigen, oder die eines Befehls</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>die Version zeigen und beenden</translation>
    </message>
    <message>
        <source>Find, install, update and remove the maker&apos;s plug-ins for Adobe Premiere Pro on this machine, through the same product model as the Tavuri Portal window.</source>
        <translation>Die Plug-ins des Herstellers für Adobe Premiere Pro auf diesem Rechner finden, installieren, aktualisieren und entfernen, über dasselbe Produktmodell wie das Fenster von Tavuri Portal.</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>Befehle:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Settings:</source>
        <translation>Einstellungen:</translation>
    </message>
    <message>
        <source>An option wins over the environment, the environment over the user&apos;s settings file ($XDG_CONFIG_HOME/com.tavuri.launcher.conf), and that over the machine&apos;s (the same file in each folder of $XDG_CONFIG_DIRS, else /etc/xdg): keys siteBase and siteName.</source>
        <translation>Eine Option geht vor der Umgebung, die Umgebung vor der Einstellungsdatei des Benutzers ($XDG_CONFIG_HOME/com.tavuri.launcher.conf) und diese vor der des Rechners (dieselbe Datei in jedem Ordner von $XDG_CONFIG_DIRS, sonst /etc/xdg): Schlüssel siteBase und siteName.</translation>
    </message>
    <message>
        <source>JSON:</source>
        <translation>JSON:</translation>
    </message>
    <message>
        <source>With --json a command prints one JSON value on standard output, on success and on every failure. A failed answer holds &quot;ok&quot;: false, a &quot;code&quot; word (in brackets below) and the &quot;error&quot; sentence.</source>
        <translation>Mit --json gibt ein Befehl einen JSON-Wert auf der Standardausgabe aus, bei Erfolg und bei jedem Fehler. Eine gescheiterte Antwort enthält &quot;ok&quot;: false, ein „code“-Wort (unten in Klammern) und den „error“-Satz.</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Exit-Status:</translation>
    </message>
    <message>
        <source>done, whether anything changed or not</source>
        <translation>erledigt, ob sich etwas geändert hat oder nicht</translation>
    </message>
    <message>
        <source>the operation failed (install-failed, update-failed, remove-failed, no-agent, download-failed, unreadable-file, setup-incomplete, not-signed-in, service-unreachable, sign-in-failed, sign-out-failed, unexpected-failure), or standard output could not be written</source>
        <translation>der Vorgang ist gescheitert (install-failed, update-failed, remove-failed, no-agent, download-failed, unreadable-file, setup-incomplete, not-signed-in, service-unreachable, sign-in-failed, sign-out-failed, unexpected-failure), oder die Standardausgabe ließ sich nicht schreiben</translation>
    </message>
    <message>
        <source>wrong usage: an unknown command or option, a missing or extra argument, a bad setting (usage), or an unusable state file (bad-state-file)</source>
        <translation>falscher Aufruf: ein unbekannter Befehl oder eine unbekannte Option, ein fehlendes oder überzähliges Argument, eine falsche Einstellung (usage) oder eine unbrauchbare Zustandsdatei (bad-state-file)</translation>
    </message>
    <message>
        <source>no product with that ID in the app list (unknown-product)</source>
        <translation>kein Produkt mit dieser ID in der App-Liste (unknown-product)</translation>
    </message>
    <message>
        <source>the product cannot be installed here: coming soon (coming-soon), made for another system (other-platform), or not a plug-in (not-a-plugin)</source>
        <translation>das Produkt lässt sich hier nicht installieren: bald verfügbar (coming-soon), für ein anderes System (other-platform) oder kein Plug-in (not-a-plugin)</translation>
    </message>
    <message>
        <source>no app list: the service could not be used and there is no cached copy (catalog-unavailable)</source>
        <translation>keine App-Liste: der Dienst war nicht nutzbar, und es gibt keine gespeicherte Kopie (catalog-unavailable)</translation>
    </message>
    <message>
        <source>Run &quot;%1 help COMMAND&quot; for a command&apos;s options.</source>
        <translation>„%1 help BEFEHL“ zeigt die Optionen eines Befehls.</translation>
    </message>
    <message>
        <source>Usage: %1 %2 %3</source>
        <translation>Aufruf: %1 %2 %3</translation>
    </message>
    <message>
        <source>Exit status: as listed by &quot;%1 --help&quot;.</source>
        <translation>Exit-Status: wie in „%1 --help“ aufgeführt.</translation>
    </message>
    <message>
        <source>Unknown option &quot;%1&quot;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>See &quot;%1 --help&quot; for the commands.</source>
        <translation>Die Befehle zeigt „%1 --help“.</translation>
    </message>
    <message>
        <source>There is no command &quot;%1&quot;.</source>
        <translation>Es gibt keinen Befehl „%1“.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>Give either an ID or --all, not both.</source>
        <translation>Gib entweder eine ID oder --all an, nicht beides.</translation>
    </message>
    <message>
        <source>Name the product&apos;s ID, or give --all.</source>
        <translation>Gib die ID des Produkts an, oder --all.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is Portal itself, not a plug-in: tavuri-portal-cli download-portal fetches the newer Portal.</source>
        <translation>„%1“ ist Portal selbst, kein Plug-in: tavuri-portal-cli download-portal holt das neuere Portal.</translation>
    </message>
    <message>
        <source>%1 is not a Premiere Pro plug-in, so Portal cannot install it.</source>
        <translation>%1 ist kein Plug-in für Premiere Pro, deshalb kann Portal es nicht installieren.</translation>
    </message>
    <message>
        <source>%1 is made for another system (%2) and cannot be installed here.</source>
        <translation>%1 ist für ein anderes System (%2) gemacht und lässt sich hier nicht installieren.</translation>
    </message>
    <message>
        <source>There is no product &quot;%1&quot; in the app list.</source>
        <translation>In der App-Liste gibt es kein Produkt „%1“.</translation>
    </message>
    <message>
        <source>%1 is not installed, so there is nothing to update.</source>
        <translation>%1 ist nicht installiert, also gibt es nichts zu aktualisieren.</translation>
    </message>
    <message>
        <source>%1 %2 is already installed; %3 is available.</source>
        <translation>%1 %2 ist schon installiert; %3 ist verfügbar.</translation>
    </message>
    <message>
        <source>%1 %2 is already installed.</source>
        <translation>%1 %2 ist schon installiert.</translation>
    </message>
    <message>
        <source>%1 %2 would be installed.</source>
        <translation>%1 %2 würde installiert.</translation>
    </message>
    <message>
        <source>%1 would be updated from %2 to %3.</source>
        <translation>%1 würde von %2 auf %3 aktualisiert.</translation>
    </message>
    <message>
        <source>%1 %2 would be removed.</source>
        <translation>%1 %2 würde entfernt.</translation>
    </message>
    <message>
        <source>Adobe&apos;s plugin installer was not found at %1. Open Creative Cloud Desktop once, then try again.</source>
        <translation>Adobes Plug-in-Installer wurde unter %1 nicht gefunden. Öffne Creative Cloud Desktop einmal und versuch es dann noch einmal.</translation>
    </message>
    <message>
        <source>Premiere Pro was not found.</source>
        <translation>Premiere Pro wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Adobe&apos;s plugin installer was not found at %1.</source>
        <translation>Adobes Plug-in-Installer wurde unter %1 nicht gefunden.</translation>
    </message>
    <message>
        <source>This Portal is updated by the system&apos;s package manager.</source>
        <translation>Dieses Portal wird von der Paketverwaltung des Systems aktualisiert.</translation>
    </message>
</context>
<context>
    <name>DesktopRegistration</name>
    <message>
        <source>cannot create %1</source>
        <translation>%1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>cannot copy %1 to %2: %3</source>
        <translation>%1 kann nicht nach %2 kopiert werden: %3</translation>
    </message>
    <message>
        <source>cannot move %1 into place</source>
        <translation>%1 kann nicht an seinen Platz gebracht werden</translation>
    </message>
    <message>
        <source>cannot link %1 to %2: %3</source>
        <translation>%1 kann nicht mit %2 verknüpft werden: %3</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 did not finish</source>
        <translation>%1 ist nicht fertig geworden</translation>
    </message>
    <message>
        <source>%1 is not a registration manifest this program can read</source>
        <translation>%1 ist kein Registrierungsprotokoll, das dieses Programm lesen kann</translation>
    </message>
    <message>
        <source>%1 was not found; install it (it comes with desktop-file-utils) and try again</source>
        <translation>%1 wurde nicht gefunden; installiere es (es gehört zu desktop-file-utils) und versuch es noch einmal</translation>
    </message>
    <message>
        <source>%1: the handler of tavuri-portal: links was changed since registering, so it stays.</source>
        <translation>%1: Der Handler für tavuri-portal:-Links wurde seit der Registrierung geändert und bleibt deshalb.</translation>
    </message>
    <message>
        <source>%1: the handler of tavuri-portal: links could not be taken back: %2.</source>
        <translation>%1: Der Handler für tavuri-portal:-Links konnte nicht zurückgenommen werden: %2.</translation>
    </message>
    <message>
        <source>%1: the handler of tavuri-portal: links is what it was before registering.</source>
        <translation>%1: Der Handler für tavuri-portal:-Links ist wieder der von vor der Registrierung.</translation>
    </message>
    <message>
        <source>The handler cache in %1 was not rebuilt: %2.</source>
        <translation>Der Handler-Zwischenspeicher in %1 wurde nicht neu aufgebaut: %2.</translation>
    </message>
    <message>
        <source>this program runs neither from its bundle nor from an installation, so there is nothing to register</source>
        <translation>dieses Programm läuft weder aus seinem Paket noch aus einer Installation, es gibt also nichts zu registrieren</translation>
    </message>
    <message>
        <source>The portal was not registered for this user.</source>
        <translation>Portal war für diesen Benutzer nicht registriert.</translation>
    </message>
    <message>
        <source>The sign-in stays in the keyring; `tavuri-portal-cli account sign-out` gives this computer&apos;s place back and removes it.</source>
        <translation>Die Anmeldung bleibt im Schlüsselbund; `tavuri-portal-cli account sign-out` gibt den Platz dieses Computers zurück und entfernt sie.</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>The download failed (the server sent it away from {site}).</source>
        <translation>Der Download ist fehlgeschlagen (der Server hat ihn von {site} weggeleitet).</translation>
    </message>
    <message>
        <source>The download failed (the server redirected it in a loop).</source>
        <translation>Der Download ist fehlgeschlagen (der Server hat ihn im Kreis weitergeleitet).</translation>
    </message>
    <message>
        <source>The download failed (the server answered %1).</source>
        <extracomment>%1 is the HTTP status code, such as 404.</extracomment>
        <translation>Der Download ist fehlgeschlagen (der Server hat %1 geantwortet).</translation>
    </message>
    <message>
        <source>The request timed out.</source>
        <translation>Die Anfrage hat zu lange gedauert.</translation>
    </message>
    <message>
        <source>Can&apos;t download right now. Check your internet connection. (%1)</source>
        <extracomment>%1 is the network&apos;s reason, such as &quot;The request timed out.&quot;</extracomment>
        <translation>Herunterladen geht gerade nicht. Prüf deine Internetverbindung. (%1)</translation>
    </message>
    <message>
        <source>The download address in the app list is not valid.</source>
        <translation>Die Download-Adresse in der App-Liste ist ungültig.</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>Wird heruntergeladen…</translation>
    </message>
    <message>
        <source>Checking the download…</source>
        <translation>Download wird geprüft…</translation>
    </message>
    <message>
        <source>The download did not match its checksum, so it was not installed. Try again in a moment.</source>
        <translation>Der Download passte nicht zu seiner Prüfsumme und wurde deshalb nicht installiert. Versuch es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Opening the installer…</source>
        <translation>Installationspaket wird geöffnet…</translation>
    </message>
    <message>
        <source>The download could not be opened: the disk-image tool did not finish within %1, so Portal stopped it.</source>
        <extracomment>%1 is a duration, such as &quot;10 minutes&quot;.</extracomment>
        <translation>Der Download konnte nicht geöffnet werden: Das Disk-Image-Programm ist nicht innerhalb von %1 fertig geworden, deshalb hat Portal es gestoppt.</translation>
    </message>
    <message>
        <source>The download could not be opened (%1).</source>
        <extracomment>%1 is the disk-image tool&apos;s reason.</extracomment>
        <translation>Der Download konnte nicht geöffnet werden (%1).</translation>
    </message>
    <message>
        <source>The download could not be opened.</source>
        <translation>Der Download konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The download was empty.</source>
        <translation>Der Download war leer.</translation>
    </message>
    <message>
        <source>The plugin file was not found inside the download.</source>
        <translation>Im Download wurde keine Plug-in-Datei gefunden.</translation>
    </message>
    <message>
        <source>Adobe&apos;s plugin installer was not found. Open Creative Cloud Desktop once, then try again.</source>
        <translation>Adobes Plug-in-Installer wurde nicht gefunden. Öffne Creative Cloud Desktop einmal und versuch es dann noch einmal.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer did not finish. %1</source>
        <extracomment>%1 is the last lines the installer printed, in its own words.</extracomment>
        <translation>Adobes Installer ist nicht fertig geworden. %1</translation>
    </message>
    <message>
        <source>Adobe&apos;s plugin installer was not found.</source>
        <translation>Adobes Plug-in-Installer wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer could not remove it. %1</source>
        <translation>Adobes Installer konnte es nicht entfernen. %1</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <extracomment>A time limit, inside a sentence such as &quot;did not finish within 2 minutes&quot;.</extracomment>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <extracomment>A time limit, inside a sentence such as &quot;did not finish within 30 seconds&quot;.</extracomment>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>The lock of a work folder could not be made.</source>
        <translation>Die Sperre eines Arbeitsordners konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer quit unexpectedly.</source>
        <extracomment>%1 is the last lines the installer printed, in its own words.</extracomment>
        <translation>Adobes Installer wurde unerwartet beendet.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer quit unexpectedly. %1</source>
        <translation>Adobes Installer wurde unerwartet beendet. %1</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer quit unexpectedly while removing it.</source>
        <translation>Adobes Installer wurde beim Entfernen unerwartet beendet.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer quit unexpectedly while removing it. %1</source>
        <translation>Adobes Installer wurde beim Entfernen unerwartet beendet. %1</translation>
    </message>
</context>
<context>
    <name>Launcher</name>
    <message>
        <source>You&apos;re offline, so this is the list from the last time you were connected.</source>
        <translation>Du bist offline, deshalb siehst du die Liste vom letzten Mal, als du verbunden warst.</translation>
    </message>
    <message>
        <source>Can&apos;t reach {site}.</source>
        <translation>{site} ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Starting…</source>
        <translation>Wird gestartet…</translation>
    </message>
    <message>
        <source>Could not create a working folder.</source>
        <translation>Es konnte kein Arbeitsordner angelegt werden.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer kept version %1. Remove %2 first, then install it again.</source>
        <extracomment>%1 is the version the installer kept, %2 the product&apos;s name.</extracomment>
        <translation>Adobes Installer hat Version %1 behalten. Entferne %2 zuerst und installiere es dann noch einmal.</translation>
    </message>
    <message>
        <source>%1 %2 is installed. Restart Premiere Pro to load it.</source>
        <extracomment>%1 is the product&apos;s name, %2 its version. &quot;Window &gt; UXP Plugins&quot; is Premiere Pro&apos;s own menu.</extracomment>
        <translation>%1 %2 ist installiert. Starte Premiere Pro neu, um es zu laden.</translation>
    </message>
    <message>
        <source>%1 %2 is installed. Open Premiere Pro, then Window &gt; UXP Plugins &gt; %1.</source>
        <translation>%1 %2 ist installiert. Öffne Premiere Pro, dann Fenster &gt; UXP-Plug-ins &gt; %1.</translation>
    </message>
    <message>
        <source>%1 is removed.</source>
        <extracomment>%1 is the product&apos;s name.</extracomment>
        <translation>%1 ist entfernt.</translation>
    </message>
    <message>
        <source>Downloading…</source>
        <translation>Wird heruntergeladen…</translation>
    </message>
    <message>
        <source>The Downloads folder could not be made.</source>
        <translation>Der Ordner „Downloads“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The download did not match its checksum. Try again in a moment.</source>
        <translation>Der Download passte nicht zu seiner Prüfsumme. Versuch es gleich noch einmal.</translation>
    </message>
    <message>
        <source>Saved in your home folder as %1.</source>
        <extracomment>%1 is the downloaded file&apos;s name.</extracomment>
        <translation>In deinem Benutzerordner als %1 gespeichert.</translation>
    </message>
    <message>
        <source>Saved in %1 as %2.</source>
        <extracomment>%1 is the folder&apos;s name, such as &quot;Downloads&quot;, %2 the downloaded file&apos;s name.</extracomment>
        <translation>In „%1“ als %2 gespeichert.</translation>
    </message>
</context>
<context>
    <name>LauncherUpdateCard</name>
    <message>
        <source>Download</source>
        <extracomment>Downloads the newer portal.</extracomment>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Download Tavuri Portal %1</source>
        <extracomment>The Download button as a screen reader names it; %1 is the newer portal&apos;s version.</extracomment>
        <translation>Tavuri Portal %1 herunterladen</translation>
    </message>
</context>
<context>
    <name>LoginItemRow</name>
    <message>
        <source>Open at login</source>
        <translation>Beim Anmelden öffnen</translation>
    </message>
</context>
<context>
    <name>MainRow</name>
    <message>
        <source>Free tools stay free and work offline. Your files stay on your computer.</source>
        <translation>Kostenlose Tools bleiben kostenlos und laufen offline. Deine Dateien bleiben auf deinem Computer.</translation>
    </message>
</context>
<context>
    <name>OldApp</name>
    <message>
        <source>These are the disk images you opened to install earlier versions. The app you are using now doesn&apos;t need them.</source>
        <translation>Das sind die Disk-Images, mit denen du frühere Versionen installiert hast. Die App, die du jetzt benutzt, braucht sie nicht mehr.</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <extracomment>Below a list of files that names the first few of them.</extracomment>
        <translation>
            <numerusform>und %n weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>Keep them</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Tavuri Portal is the same app under a new name, so the old copy in %1 isn&apos;t needed any more.</source>
        <extracomment>%1 is the name of the folder that holds the old copy, such as &quot;Applications&quot;.</extracomment>
        <translation>Tavuri Portal ist dieselbe App unter neuem Namen, deshalb wird die alte Kopie in %1 nicht mehr gebraucht.</translation>
    </message>
    <message>
        <source>Keep it</source>
        <translation>Behalten</translation>
    </message>
</context>
<context>
    <name>Op</name>
    <message>
        <source>Installing %1…</source>
        <extracomment>%1 is the product&apos;s name. A step that lasts: shown while it runs.</extracomment>
        <translation>%1 wird installiert…</translation>
    </message>
    <message>
        <source>Installing %1</source>
        <translation>%1 wird installiert</translation>
    </message>
    <message>
        <source>Updating %1…</source>
        <translation>%1 wird aktualisiert…</translation>
    </message>
    <message>
        <source>Updating %1</source>
        <translation>%1 wird aktualisiert</translation>
    </message>
    <message>
        <source>Removing %1…</source>
        <translation>%1 wird entfernt…</translation>
    </message>
    <message>
        <source>Removing %1</source>
        <translation>%1 wird entfernt</translation>
    </message>
    <message>
        <source>Downloading %1…</source>
        <translation>%1 wird heruntergeladen…</translation>
    </message>
    <message>
        <source>Downloading %1</source>
        <translation>%1 wird heruntergeladen</translation>
    </message>
</context>
<context>
    <name>PlaceWords</name>
    <message>
        <source>Mac</source>
        <extracomment>The name sent to the account and shown there for a computer that has no name of its own.</extracomment>
        <translation>Mac</translation>
    </message>
    <message>
        <source>Linux computer</source>
        <extracomment>The name sent to the account and shown there for a computer that has no name of its own.</extracomment>
        <translation>Linux-Computer</translation>
    </message>
    <message>
        <source>This Mac</source>
        <extracomment>In the account&apos;s list of computers, the one the portal runs on.</extracomment>
        <translation>Dieser Mac</translation>
    </message>
    <message>
        <source>This computer</source>
        <extracomment>In the account&apos;s list of computers, the one the portal runs on.</extracomment>
        <translation>Dieser Computer</translation>
    </message>
    <message>
        <source>Your Macs</source>
        <extracomment>Heading of the account&apos;s list of computers (shown in capitals).</extracomment>
        <translation>Deine Macs</translation>
    </message>
    <message>
        <source>Your computers</source>
        <extracomment>Heading of the account&apos;s list of computers (shown in capitals).</extracomment>
        <translation>Deine Computer</translation>
    </message>
    <message>
        <source>Macs:</source>
        <extracomment>Command-line output: heading of the account&apos;s list of computers.</extracomment>
        <translation>Macs:</translation>
    </message>
    <message>
        <source>Computers:</source>
        <extracomment>Command-line output: heading of the account&apos;s list of computers.</extracomment>
        <translation>Computer:</translation>
    </message>
    <message>
        <source>Sign in on {site} and check this code matches, to connect this Mac.</source>
        <extracomment>Under the sign-in code. {site} is the service&apos;s host name; keep it as it is.</extracomment>
        <translation>Melde dich auf {site} an und prüf, ob dieser Code übereinstimmt, um diesen Mac zu verbinden.</translation>
    </message>
    <message>
        <source>Sign in on {site} and check this code matches, to connect this computer.</source>
        <extracomment>Under the sign-in code. {site} is the service&apos;s host name; keep it as it is.</extracomment>
        <translation>Melde dich auf {site} an und prüf, ob dieser Code übereinstimmt, um diesen Computer zu verbinden.</translation>
    </message>
    <message>
        <source>macOS didn&apos;t allow access to the Keychain. If it asks, choose Always Allow. Free products are not affected.</source>
        <translation>macOS hat den Zugriff auf den Schlüsselbund nicht erlaubt. Wenn es fragt, wähle „Immer erlauben“. Kostenlose Produkte sind nicht betroffen.</translation>
    </message>
    <message>
        <source>The keyring didn&apos;t allow access to your saved sign-in. If it asks, unlock it. Free products are not affected.</source>
        <translation>Der Schlüsselbund hat den Zugriff auf deine gespeicherte Anmeldung nicht erlaubt. Wenn er fragt, entsperr ihn. Kostenlose Produkte sind nicht betroffen.</translation>
    </message>
    <message>
        <source>Signing out gives this Mac&apos;s place back to your account, which needs a connection. Connect and try again, or sign out here and remove this Mac on your account page later.</source>
        <translation>Beim Abmelden bekommt dein Konto den Platz dieses Macs zurück, dafür braucht es eine Verbindung. Verbinde dich und versuch es noch einmal, oder melde dich hier ab und entferne diesen Mac später auf deiner Kontoseite.</translation>
    </message>
    <message>
        <source>Signing out gives this computer&apos;s place back to your account, which needs a connection. Connect and try again, or sign out here and remove this computer on your account page later.</source>
        <translation>Beim Abmelden bekommt dein Konto den Platz dieses Computers zurück, dafür braucht es eine Verbindung. Verbinde dich und versuch es noch einmal, oder melde dich hier ab und entferne diesen Computer später auf deiner Kontoseite.</translation>
    </message>
    <message>
        <source>Portal signed you out because its saved sign-in was removed from the Keychain.</source>
        <translation>Portal hat dich abgemeldet, weil die gespeicherte Anmeldung aus dem Schlüsselbund entfernt wurde.</translation>
    </message>
    <message>
        <source>Portal signed you out because its saved sign-in was removed from the keyring.</source>
        <translation>Portal hat dich abgemeldet, weil die gespeicherte Anmeldung aus dem Schlüsselbund entfernt wurde.</translation>
    </message>
    <message>
        <source>This Mac was removed from your account, so Portal signed out. Free products aren&apos;t affected.</source>
        <translation>Dieser Mac wurde aus deinem Konto entfernt, deshalb hat Portal dich abgemeldet. Kostenlose Produkte sind nicht betroffen.</translation>
    </message>
    <message>
        <source>This computer was removed from your account, so Portal signed out. Free products aren&apos;t affected.</source>
        <translation>Dieser Computer wurde aus deinem Konto entfernt, deshalb hat Portal dich abgemeldet. Kostenlose Produkte sind nicht betroffen.</translation>
    </message>
    <message>
        <source>Signed out. This Mac still holds a place on your account until you remove it on {site}.</source>
        <extracomment>{site} is the service&apos;s host name; keep it as it is.</extracomment>
        <translation>Abgemeldet. Dieser Mac belegt weiter einen Platz in deinem Konto, bis du ihn auf {site} entfernst.</translation>
    </message>
    <message>
        <source>Signed out. This computer still holds a place on your account until you remove it on {site}.</source>
        <extracomment>{site} is the service&apos;s host name; keep it as it is.</extracomment>
        <translation>Abgemeldet. Dieser Computer belegt weiter einen Platz in deinem Konto, bis du ihn auf {site} entfernst.</translation>
    </message>
    <message>
        <source>Portal couldn&apos;t save your sign-in in the Keychain. If macOS asked for permission, choose Always Allow and try again.</source>
        <translation>Portal konnte deine Anmeldung nicht im Schlüsselbund speichern. Wenn macOS um Erlaubnis gefragt hat, wähle „Immer erlauben“ und versuch es noch einmal.</translation>
    </message>
    <message>
        <source>Portal couldn&apos;t save your sign-in in the keyring. If the keyring asked to be unlocked, unlock it and try again.</source>
        <translation>Portal konnte deine Anmeldung nicht im Schlüsselbund speichern. Wenn der Schlüsselbund entsperrt werden wollte, entsperr ihn und versuch es noch einmal.</translation>
    </message>
    <message>
        <source>Portal couldn&apos;t save your sign-in on this Mac (%1). Free some disk space, then try again.</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;No space left on device&quot;.</extracomment>
        <translation>Portal konnte deine Anmeldung auf diesem Mac nicht speichern (%1). Gib etwas Speicherplatz frei und versuch es dann noch einmal.</translation>
    </message>
    <message>
        <source>Portal couldn&apos;t save your sign-in on this computer (%1). Free some disk space, then try again.</source>
        <extracomment>%1 is the system&apos;s reason, such as &quot;No space left on device&quot;.</extracomment>
        <translation>Portal konnte deine Anmeldung auf diesem Computer nicht speichern (%1). Gib etwas Speicherplatz frei und versuch es dann noch einmal.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer did not finish within %1, so Portal stopped it. Try again, or restart your Mac if it keeps happening.</source>
        <extracomment>%1 is a duration, such as &quot;10 minutes&quot;.</extracomment>
        <translation>Adobes Installer ist nicht innerhalb von %1 fertig geworden, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Mac neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer did not finish within %1, so Portal stopped it. Try again, or restart your computer if it keeps happening.</source>
        <extracomment>%1 is a duration, such as &quot;10 minutes&quot;.</extracomment>
        <translation>Adobes Installer ist nicht innerhalb von %1 fertig geworden, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Computer neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer did not finish removing it within %1, so Portal stopped it. Try again, or restart your Mac if it keeps happening.</source>
        <extracomment>%1 is a duration, such as &quot;10 minutes&quot;.</extracomment>
        <translation>Adobes Installer hat das Entfernen nicht innerhalb von %1 geschafft, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Mac neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer did not finish removing it within %1, so Portal stopped it. Try again, or restart your computer if it keeps happening.</source>
        <extracomment>%1 is a duration, such as &quot;10 minutes&quot;.</extracomment>
        <translation>Adobes Installer hat das Entfernen nicht innerhalb von %1 geschafft, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Computer neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Allow it in System Settings &gt; General &gt; Login Items.</source>
        <translation>Erlaube es in Systemeinstellungen &gt; Allgemein &gt; Anmeldeobjekte.</translation>
    </message>
    <message>
        <source>Allow it in your desktop&apos;s settings for programs that start at login.</source>
        <translation>Erlaube es in den Einstellungen deines Desktops für Programme, die beim Anmelden starten.</translation>
    </message>
    <message>
        <source>Could not change this. Try again, or use System Settings &gt; General &gt; Login Items.</source>
        <translation>Das ließ sich nicht ändern. Versuch es noch einmal, oder nutze Systemeinstellungen &gt; Allgemein &gt; Anmeldeobjekte.</translation>
    </message>
    <message>
        <source>Could not change this. Try again, or look at Portal&apos;s entry in %1.</source>
        <extracomment>%1 is the folder of the programs that start at login, such as &quot;~/.config/autostart&quot;.</extracomment>
        <translation>Das ließ sich nicht ändern. Versuch es noch einmal, oder sieh dir den Eintrag von Portal in %1 an.</translation>
    </message>
    <message>
        <source>Move Portal to Applications first.</source>
        <translation>Beweg Portal zuerst in den Ordner „Programme“.</translation>
    </message>
    <message>
        <source>Install Portal on this computer first.</source>
        <translation>Installiere Portal zuerst auf diesem Computer.</translation>
    </message>
    <message>
        <source>Opens from Downloads. Drag it into Applications.</source>
        <translation>Öffnet sich aus „Downloads“. Zieh es in „Programme“.</translation>
    </message>
    <message>
        <source>Move the old Tavuri Launcher to the Trash?</source>
        <translation>Den alten Tavuri Launcher in den Papierkorb legen?</translation>
    </message>
    <message numerus="yes">
        <source>Move the old Tavuri Portal download(s) to the Bin?</source>
        <extracomment>Asked before old downloaded installer images of the portal are thrown away; the count is not shown.</extracomment>
        <translation>
            <numerusform>Den alten Download von Tavuri Portal in den Papierkorb legen?</numerusform>
            <numerusform>Die alten Downloads von Tavuri Portal in den Papierkorb legen?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Move the old Tavuri Portal download(s) to the Trash?</source>
        <extracomment>Asked before old downloaded installer images of the portal are thrown away; the count is not shown.</extracomment>
        <translation>
            <numerusform>Den alten Download von Tavuri Portal in den Papierkorb legen?</numerusform>
            <numerusform>Die alten Downloads von Tavuri Portal in den Papierkorb legen?</numerusform>
        </translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>Move to Bin</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>Portal can&apos;t open your saved sign-in: the Keychain didn&apos;t allow access. If macOS asks, choose Always Allow, then try again.</source>
        <translation>Portal kann deine gespeicherte Anmeldung nicht öffnen: Der Schlüsselbund hat den Zugriff nicht erlaubt. Wenn macOS fragt, wähle „Immer erlauben“ und versuch es dann noch einmal.</translation>
    </message>
    <message>
        <source>Portal can&apos;t open your saved sign-in: the keyring didn&apos;t allow access. Unlock it and try again.</source>
        <translation>Portal kann deine gespeicherte Anmeldung nicht öffnen: Der Schlüsselbund hat den Zugriff nicht erlaubt. Entsperr ihn und versuch es noch einmal.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer printed far more than it should while removing it, so Portal stopped it. Try again, or restart your Mac if it keeps happening.</source>
        <translation>Adobes Installer hat beim Entfernen viel mehr ausgegeben als vorgesehen, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Mac neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer printed far more than it should while removing it, so Portal stopped it. Try again, or restart your computer if it keeps happening.</source>
        <translation>Adobes Installer hat beim Entfernen viel mehr ausgegeben als vorgesehen, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Computer neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer printed far more than it should, so Portal stopped it. Try again, or restart your Mac if it keeps happening.</source>
        <translation>Adobes Installer hat viel mehr ausgegeben als vorgesehen, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Mac neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer printed far more than it should, so Portal stopped it. Try again, or restart your computer if it keeps happening.</source>
        <translation>Adobes Installer hat viel mehr ausgegeben als vorgesehen, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Computer neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer did not list the installed plugins within %1, so Portal stopped it. Try again, or restart your Mac if it keeps happening.</source>
        <extracomment>%1 is a duration, such as &quot;30 seconds&quot;.</extracomment>
        <translation>Adobes Installer hat die installierten Plug-ins nicht innerhalb von %1 aufgelistet, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Mac neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer did not list the installed plugins within %1, so Portal stopped it. Try again, or restart your computer if it keeps happening.</source>
        <extracomment>%1 is a duration, such as &quot;30 seconds&quot;.</extracomment>
        <translation>Adobes Installer hat die installierten Plug-ins nicht innerhalb von %1 aufgelistet, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Computer neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer printed far more than a list of plugins should, so Portal stopped it. Try again, or restart your Mac if it keeps happening.</source>
        <translation>Adobes Installer hat viel mehr ausgegeben, als eine Plug-in-Liste haben sollte, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Mac neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>Adobe&apos;s installer printed far more than a list of plugins should, so Portal stopped it. Try again, or restart your computer if it keeps happening.</source>
        <translation>Adobes Installer hat viel mehr ausgegeben, als eine Plug-in-Liste haben sollte, deshalb hat Portal ihn gestoppt. Versuch es noch einmal, oder starte deinen Computer neu, wenn das öfter passiert.</translation>
    </message>
    <message>
        <source>this Mac&apos;s sign-in to the account</source>
        <extracomment>The command line&apos;s help: what the account command is about.</extracomment>
        <translation>die Anmeldung dieses Macs beim Konto</translation>
    </message>
    <message>
        <source>this computer&apos;s sign-in to the account</source>
        <extracomment>The command line&apos;s help: what the account command is about.</extracomment>
        <translation>die Anmeldung dieses Computers beim Konto</translation>
    </message>
    <message>
        <source>Shows whether this Mac is signed in to the account; sign-in signs in with a code confirmed in the browser, refresh fetches the account&apos;s details now, sign-out gives this Mac&apos;s place back.</source>
        <extracomment>The command line&apos;s help of the account command; keep sign-in, refresh and sign-out as they are.</extracomment>
        <translation>Zeigt, ob dieser Mac beim Konto angemeldet ist; sign-in meldet mit einem im Browser bestätigten Code an, refresh holt die Kontodaten sofort, sign-out gibt den Platz dieses Macs zurück.</translation>
    </message>
    <message>
        <source>Shows whether this computer is signed in to the account; sign-in signs in with a code confirmed in the browser, refresh fetches the account&apos;s details now, sign-out gives this computer&apos;s place back.</source>
        <extracomment>The command line&apos;s help of the account command; keep sign-in, refresh and sign-out as they are.</extracomment>
        <translation>Zeigt, ob dieser Computer beim Konto angemeldet ist; sign-in meldet mit einem im Browser bestätigten Code an, refresh holt die Kontodaten sofort, sign-out gibt den Platz dieses Computers zurück.</translation>
    </message>
    <message>
        <source>This Mac is not signed in.</source>
        <translation>Dieser Mac ist nicht angemeldet.</translation>
    </message>
    <message>
        <source>This computer is not signed in.</source>
        <translation>Dieser Computer ist nicht angemeldet.</translation>
    </message>
    <message>
        <source>Saves the new version in Downloads.</source>
        <translation>Speichert die neue Version in „Downloads“.</translation>
    </message>
</context>
<context>
    <name>PortalWindow</name>
    <message>
        <source>Minimise</source>
        <extracomment>The window&apos;s own button that minimises it.</extracomment>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Close</source>
        <extracomment>The window&apos;s own button that closes it.</extracomment>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>ProductPresenter</name>
    <message>
        <source>Install</source>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>Premiere Pro is open</source>
        <translation>Premiere Pro ist offen</translation>
    </message>
    <message>
        <source>Open Premiere Pro</source>
        <translation>Premiere Pro öffnen</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>Coming soon</source>
        <translation>Bald verfügbar</translation>
    </message>
    <message>
        <source>Not installed</source>
        <translation>Nicht installiert</translation>
    </message>
    <message>
        <source>%1 installed, %2 ready</source>
        <extracomment>%1 is the version installed, %2 the newer one.</extracomment>
        <translation>%1 installiert, %2 bereit</translation>
    </message>
    <message>
        <source>Installed %1</source>
        <extracomment>%1 is the version installed.</extracomment>
        <translation>%1 installiert</translation>
    </message>
    <message>
        <source>%1, %2 percent</source>
        <extracomment>Read out for a progress bar. %1 is what is happening, such as &quot;Installing Cutter&quot;.</extracomment>
        <translation>%1, %2 Prozent</translation>
    </message>
    <message>
        <source>Latest</source>
        <translation>Neueste</translation>
    </message>
    <message>
        <source>You have</source>
        <translation>Du hast</translation>
    </message>
    <message>
        <source>Released</source>
        <translation>Erschienen</translation>
    </message>
    <message>
        <source>Download</source>
        <extracomment>The size of the download.</extracomment>
        <translation>Download</translation>
    </message>
    <message>
        <source>Needs</source>
        <translation>Braucht</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <extracomment>A version change, such as &quot;1.3.0 to 1.4.0&quot;.</extracomment>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>Remove %1 from Premiere Pro?</source>
        <extracomment>%1 is the product&apos;s name.</extracomment>
        <translation>%1 aus Premiere Pro entfernen?</translation>
    </message>
    <message>
        <source>You can install it again from here at any time.</source>
        <translation>Du kannst es hier jederzeit wieder installieren.</translation>
    </message>
    <message>
        <source>Remove %1</source>
        <extracomment>The button that removes the product; %1 is its name.</extracomment>
        <translation>%1 entfernen</translation>
    </message>
    <message>
        <source>Install %1</source>
        <extracomment>The Install button as a screen reader names it; %1 is the product.</extracomment>
        <translation>%1 installieren</translation>
    </message>
    <message>
        <source>Update %1</source>
        <extracomment>The Update button as a screen reader names it; %1 is the product.</extracomment>
        <translation>%1 aktualisieren</translation>
    </message>
    <message>
        <source>Remove %1…</source>
        <extracomment>A card&apos;s Remove button as a screen reader names it (it asks first); %1 is the product.</extracomment>
        <translation>%1 entfernen…</translation>
    </message>
    <message>
        <source>Keep %1</source>
        <extracomment>The removal question&apos;s Cancel as a screen reader names it; %1 is the product.</extracomment>
        <translation>%1 behalten</translation>
    </message>
</context>
<context>
    <name>ProductRow</name>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
</context>
<context>
    <name>ProductRows</name>
    <message>
        <source>No products</source>
        <extracomment>The list of products as a screen reader announces it.</extracomment>
        <translation>Keine Produkte</translation>
    </message>
    <message numerus="yes">
        <source>%n product(s)</source>
        <translation>
            <numerusform>%n Produkt</numerusform>
            <numerusform>%n Produkte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProductsView</name>
    <message>
        <source>products</source>
        <extracomment>The page title, written in lower case in the display face.</extracomment>
        <translation>produkte</translation>
    </message>
    <message>
        <source>Plugins for Adobe Premiere Pro.</source>
        <translation>Plug-ins für Adobe Premiere Pro.</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Produkte</translation>
    </message>
</context>
<context>
    <name>ProgressBar</name>
    <message>
        <source>%1%</source>
        <extracomment>A percentage, read out for a progress line; %1 is the number.</extracomment>
        <translation>%1 %</translation>
    </message>
</context>
<context>
    <name>RemoveDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>The option %1 needs a value.</source>
        <translation>Die Option %1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; is not an absolute web address.</source>
        <extracomment>%1 is the address given on the command line, in TAVURI_SITE_BASE or in a settings file.</extracomment>
        <translation>Die Dienstadresse „%1“ ist keine vollständige Webadresse.</translation>
    </message>
    <message>
        <source>The service address &quot;%1&quot; in %2 is not an absolute web address.</source>
        <extracomment>%1 is the address, %2 the settings file that gave it.</extracomment>
        <translation>Die Dienstadresse „%1“ in %2 ist keine vollständige Webadresse.</translation>
    </message>
</context>
<context>
    <name>Sidebar</name>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
</context>
<context>
    <name>SidebarPresenter</name>
    <message numerus="yes">
        <source>%n update(s)</source>
        <extracomment>What a screen reader says for the count beside &quot;Updates&quot; in the sidebar.</extracomment>
        <translation>
            <numerusform>%n Update</numerusform>
            <numerusform>%n Updates</numerusform>
        </translation>
    </message>
    <message>
        <source>Premiere Pro not found</source>
        <translation>Premiere Pro nicht gefunden</translation>
    </message>
    <message>
        <source>Creative Cloud installer</source>
        <translation>Creative-Cloud-Installer</translation>
    </message>
    <message>
        <source>Creative Cloud not found</source>
        <translation>Creative Cloud nicht gefunden</translation>
    </message>
    <message>
        <source>{site} reachable</source>
        <extracomment>{site} is the service&apos;s host name; keep it as it is.</extracomment>
        <translation>{site} erreichbar</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Checking…</source>
        <translation>Wird geprüft…</translation>
    </message>
    <message>
        <source>Check again</source>
        <translation>Neu prüfen</translation>
    </message>
    <message>
        <source>Checking the catalog…</source>
        <extracomment>The sidebar&apos;s &quot;Check again&quot; as a screen reader names it, apart from the account&apos;s.</extracomment>
        <translation>Katalog wird geprüft…</translation>
    </message>
    <message>
        <source>Check the catalog again</source>
        <translation>Katalog neu prüfen</translation>
    </message>
</context>
<context>
    <name>Tabs</name>
    <message>
        <source>Updates</source>
        <extracomment>The pages of the window, as the sidebar names them.</extracomment>
        <translation>Updates</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Produkte</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Account</source>
        <translation>Konto</translation>
    </message>
</context>
<context>
    <name>UpdatesPresenter</name>
    <message>
        <source>Checking {site}…</source>
        <translation>{site} wird geprüft…</translation>
    </message>
    <message>
        <source>Everything is up to date.</source>
        <translation>Alles ist aktuell.</translation>
    </message>
    <message numerus="yes">
        <source>%n update(s) ready.</source>
        <translation>
            <numerusform>%n Update ist bereit.</numerusform>
            <numerusform>%n Updates sind bereit.</numerusform>
        </translation>
    </message>
    <message>
        <source>Last checked at %1.</source>
        <extracomment>%1 is a time of day, such as &quot;9:41 AM&quot;.</extracomment>
        <translation>Zuletzt geprüft um %1.</translation>
    </message>
</context>
<context>
    <name>UpdatesView</name>
    <message>
        <source>updates</source>
        <extracomment>The page title, written in lower case in the display face.</extracomment>
        <translation>updates</translation>
    </message>
    <message>
        <source>Update all</source>
        <translation>Alle aktualisieren</translation>
    </message>
    <message>
        <source>all up to date</source>
        <extracomment>Written in lower case in the display face.</extracomment>
        <translation>alles aktuell</translation>
    </message>
    <message>
        <source>You haven&apos;t installed anything yet.</source>
        <translation>Du hast noch nichts installiert.</translation>
    </message>
    <message>
        <source>Browse products</source>
        <translation>Produkte ansehen</translation>
    </message>
    <message>
        <source>UP TO DATE</source>
        <extracomment>A label in capitals.</extracomment>
        <translation>AKTUELL</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>Updates</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>could not register: %1</source>
        <extracomment>%1 is the reason.</extracomment>
        <translation>Registrieren fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Usage: tavuri-portal [OPTION]... [LINK]...
  or:  tavuri-portal --register
  or:  tavuri-portal --unregister [--purge]
Open the portal&apos;s window, or hand LINKs (tavuri-portal://signin, tavuri-portal://refresh) to the
portal already running for this user.

Options:
  --site-base URL      the service&apos;s base URL (TAVURI_SITE_BASE)
  --site-name NAME     the host name shown in messages (TAVURI_SITE_NAME)
  --system-root DIR    where system paths are looked up (TAVURI_SYSTEM_ROOT)
  --reduce-motion      show the window without animations (TAVURI_REDUCE_MOTION=1)
  --register           make the portal this user&apos;s handler of tavuri-portal: links; from the
                       build tree it first installs a copy under ~/.local
  --unregister         remove what --register wrote, and say what it removed
  --purge              with --unregister, remove this user&apos;s settings, activity log, caches
                       and account state as well
  -h, --help           show this help and exit
  --version            show the version and exit
</source>
        <extracomment>The command line&apos;s help. The words in capitals stand for what the user types; keep the options and the links as they are.</extracomment>
        <translation>Aufruf: tavuri-portal [OPTION]... [LINK]...
  oder: tavuri-portal --register
  oder: tavuri-portal --unregister [--purge]
Öffnet das Fenster von Portal oder gibt LINKs (tavuri-portal://signin, tavuri-portal://refresh) an das
Portal weiter, das für diesen Benutzer schon läuft.

Optionen:
  --site-base URL      die Basisadresse des Dienstes (TAVURI_SITE_BASE)
  --site-name NAME     der Hostname in Meldungen (TAVURI_SITE_NAME)
  --system-root DIR    wo Systempfade nachgeschlagen werden (TAVURI_SYSTEM_ROOT)
  --reduce-motion      das Fenster ohne Animationen zeigen (TAVURI_REDUCE_MOTION=1)
  --register           Portal zum Handler dieses Benutzers für tavuri-portal:-Links machen; aus dem
                       Build-Ordner wird zuerst eine Kopie unter ~/.local installiert
  --unregister         entfernen, was --register geschrieben hat, und sagen, was entfernt wurde
  --purge              mit --unregister auch die Einstellungen, das Aktivitätsprotokoll, die
                       Zwischenspeicher und den Kontostand dieses Benutzers entfernen
  -h, --help           diese Hilfe zeigen und beenden
  --version            die Version zeigen und beenden
</translation>
    </message>
    <message>
        <source>--purge goes with --unregister</source>
        <translation>--purge gehört zu --unregister</translation>
    </message>
    <message>
        <source>--register and --unregister cannot go together</source>
        <translation>--register und --unregister gehen nicht zusammen</translation>
    </message>
    <message>
        <source>removed %1</source>
        <extracomment>%1 is a file&apos;s path.</extracomment>
        <translation>%1 entfernt</translation>
    </message>
    <message numerus="yes">
        <source>removed the %n folder(s) that registering had made</source>
        <translation>
            <numerusform>den %n Ordner entfernt, den die Registrierung angelegt hatte</numerusform>
            <numerusform>die %n Ordner entfernt, die die Registrierung angelegt hatte</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>registered %1 as the handler of tavuri-portal: links (a copy under ~/.local, %n file(s) written; tavuri-portal --unregister removes them)</source>
        <extracomment>%1 is the command the desktop runs for a link.</extracomment>
        <translation>
            <numerusform>%1 als Handler für tavuri-portal:-Links registriert (eine Kopie unter ~/.local, %n Datei geschrieben; tavuri-portal --unregister entfernt sie)</numerusform>
            <numerusform>%1 als Handler für tavuri-portal:-Links registriert (eine Kopie unter ~/.local, %n Dateien geschrieben; tavuri-portal --unregister entfernt sie)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>registered %1 as the handler of tavuri-portal: links (%n file(s) written; tavuri-portal --unregister removes them)</source>
        <extracomment>%1 is the command the desktop runs for a link.</extracomment>
        <translation>
            <numerusform>%1 als Handler für tavuri-portal:-Links registriert (%n Datei geschrieben; tavuri-portal --unregister entfernt sie)</numerusform>
            <numerusform>%1 als Handler für tavuri-portal:-Links registriert (%n Dateien geschrieben; tavuri-portal --unregister entfernt sie)</numerusform>
        </translation>
    </message>
    <message>
        <source>could not unregister: %1</source>
        <extracomment>%1 is the reason.</extracomment>
        <translation>Registrierung konnte nicht entfernt werden: %1</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en">
<context>
    <name>ActivityPresenter</name>
    <message numerus="yes">
        <source>%n entry(s)</source>
        <extracomment>The activity log&apos;s list as a screen reader announces it.</extracomment>
        <translation>
            <numerusform>%n entry</numerusform>
            <numerusform>%n entries</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Cli</name>
    <message numerus="yes">
        <source>%n product(s)</source>
        <translation>
            <numerusform>%n product</numerusform>
            <numerusform>%n products</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <extracomment>A time limit, inside a sentence such as &quot;did not finish within 2 minutes&quot;.</extracomment>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <extracomment>A time limit, inside a sentence such as &quot;did not finish within 30 seconds&quot;.</extracomment>
        <translation>
            <numerusform>%n second</numerusform>
            <numerusform>%n seconds</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>OldApp</name>
    <message numerus="yes">
        <source>and %n more</source>
        <extracomment>Below a list of files that names the first few of them.</extracomment>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PlaceWords</name>
    <message numerus="yes">
        <source>Move the old Tavuri Portal download(s) to the Bin?</source>
        <extracomment>Asked before old downloaded installer images of the portal are thrown away; the count is not shown.</extracomment>
        <translation>
            <numerusform>Move the old Tavuri Portal download to the Bin?</numerusform>
            <numerusform>Move the old Tavuri Portal downloads to the Bin?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Move the old Tavuri Portal download(s) to the Trash?</source>
        <extracomment>Asked before old downloaded installer images of the portal are thrown away; the count is not shown.</extracomment>
        <translation>
            <numerusform>Move the old Tavuri Portal download to the Trash?</numerusform>
            <numerusform>Move the old Tavuri Portal downloads to the Trash?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ProductRows</name>
    <message numerus="yes">
        <source>%n product(s)</source>
        <translation>
            <numerusform>%n product</numerusform>
            <numerusform>%n products</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SidebarPresenter</name>
    <message numerus="yes">
        <source>%n update(s)</source>
        <extracomment>What a screen reader says for the count beside &quot;Updates&quot; in the sidebar.</extracomment>
        <translation>
            <numerusform>%n update</numerusform>
            <numerusform>%n updates</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>UpdatesPresenter</name>
    <message numerus="yes">
        <source>%n update(s) ready.</source>
        <translation>
            <numerusform>%n update is ready.</numerusform>
            <numerusform>%n updates are ready.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message numerus="yes">
        <source>removed the %n folder(s) that registering had made</source>
        <translation>
            <numerusform>removed the %n folder that registering had made</numerusform>
            <numerusform>removed the %n folders that registering had made</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>registered %1 as the handler of tavuri-portal: links (a copy under ~/.local, %n file(s) written; tavuri-portal --unregister removes them)</source>
        <extracomment>%1 is the command the desktop runs for a link.</extracomment>
        <translation>
            <numerusform>registered %1 as the handler of tavuri-portal: links (a copy under ~/.local, %n file written; tavuri-portal --unregister removes it)</numerusform>
            <numerusform>registered %1 as the handler of tavuri-portal: links (a copy under ~/.local, %n files written; tavuri-portal --unregister removes them)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>registered %1 as the handler of tavuri-portal: links (%n file(s) written; tavuri-portal --unregister removes them)</source>
        <extracomment>%1 is the command the desktop runs for a link.</extracomment>
        <translation>
            <numerusform>registered %1 as the handler of tavuri-portal: links (%n file written; tavuri-portal --unregister removes it)</numerusform>
            <numerusform>registered %1 as the handler of tavuri-portal: links (%n files written; tavuri-portal --unregister removes them)</numerusform>
        </translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>notchStrings</name>
    <message>
        <source>Unpin</source>
        <translation>Lösen</translation>
    </message>
    <message>
        <source>Keep open</source>
        <translation>Offen halten</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Now Playing</source>
        <translation>Aktuelle Wiedergabe</translation>
    </message>
    <message>
        <source>Play something in Music or Spotify
and it shows up here.</source>
        <translation>Spiel etwas in Musik oder Spotify ab,
dann erscheint es hier.</translation>
    </message>
    <message>
        <source>Allow %@ to control Music or Spotify in
System Settings › Privacy &amp; Security › Automation.</source>
        <translation>Erlaube %@, Musik oder Spotify zu steuern:
Systemeinstellungen › Datenschutz &amp; Sicherheit › Automation.</translation>
    </message>
    <message>
        <source>Open Settings</source>
        <translation>Einstellungen öffnen</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Wiedergeben</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausieren</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Screenshots</source>
        <translation>Bildschirmfotos</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation>Ablage</translation>
    </message>
    <message>
        <source>AI Usage</source>
        <translation>KI-Nutzung</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Stocks</source>
        <translation>Aktien</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Teleprompter</source>
        <translation>Teleprompter</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Spiegel</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Greeting and date</source>
        <translation>Begrüßung und Datum</translation>
    </message>
    <message>
        <source>Today's events</source>
        <translation>Heutige Termine</translation>
    </message>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Latest copies</source>
        <translation>Letzte Kopien</translation>
    </message>
    <message>
        <source>Latest screenshots</source>
        <translation>Letzte Bildschirmfotos</translation>
    </message>
    <message>
        <source>Hidden</source>
        <translation>Ausgeblendet</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Centre</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>On hover</source>
        <translation>Beim Darüberfahren</translation>
    </message>
    <message>
        <source>On click</source>
        <translation>Beim Klicken</translation>
    </message>
    <message>
        <source>More free tools at %1</source>
        <translation>Weitere kostenlose Werkzeuge auf %1</translation>
    </message>
    <message>
        <source>%d%</source>
        <translation>%d %</translation>
    </message>
</context>
<context>
    <name>Plinvar</name>
    <message>
        <source>More tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
    <message>
        <source>Check for Updates…</source>
        <translation>Nach Updates suchen…</translation>
    </message>
    <message>
        <source>Get more tools: Stravent ↗</source>
        <translation>Weitere Werkzeuge: Stravent ↗</translation>
    </message>
    <message>
        <source>Install updates automatically</source>
        <translation>Updates automatisch installieren</translation>
    </message>
    <message>
        <source>Open Notch</source>
        <translation>Notch öffnen</translation>
    </message>
    <message>
        <source>Open Plinvar at login</source>
        <translation>Plinvar bei der Anmeldung öffnen</translation>
    </message>
    <message>
        <source>Plinvar Settings</source>
        <translation>Plinvar-Einstellungen</translation>
    </message>
    <message>
        <source>Quit Plinvar</source>
        <translation>Plinvar beenden</translation>
    </message>
    <message>
        <source>Settings…</source>
        <translation>Einstellungen…</translation>
    </message>
    <message>
        <source>Stravent’s notch is on, so Plinvar is paused.</source>
        <translation>Die Notch von Stravent ist an, daher pausiert Plinvar.</translation>
    </message>
    <message>
        <source>Turn off Notch in Stravent to use Plinvar.</source>
        <translation>Schalte die Notch in Stravent aus, um Plinvar zu verwenden.</translation>
    </message>
</context>
</TS>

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
    <message>
        <source>%lld ms</source>
        <translation>%lld ms</translation>
    </message>
    <message>
        <source>Open the notch</source>
        <translation>Notch öffnen</translation>
    </message>
    <message>
        <source>Hover delay</source>
        <translation>Verzögerung beim Darüberfahren</translation>
    </message>
    <message>
        <source>Open and close with Ctrl+Alt+Super+N</source>
        <translation>Mit Strg+Alt+Super+N öffnen und schließen</translation>
    </message>
    <message>
        <source>Show the song or timer beside the closed notch</source>
        <translation>Titel oder Timer neben der geschlossenen Notch zeigen</translation>
    </message>
    <message>
        <source>Show new screenshots beside the notch</source>
        <translation>Neue Bildschirmfotos neben der Notch zeigen</translation>
    </message>
    <message>
        <source>Show on every display</source>
        <translation>Auf jedem Bildschirm zeigen</translation>
    </message>
    <message>
        <source>Draw a notch on displays without one</source>
        <translation>Auf Bildschirmen ohne Notch eine zeichnen</translation>
    </message>
    <message>
        <source>Keep a clipboard history</source>
        <translation>Verlauf der Zwischenablage führen</translation>
    </message>
    <message>
        <source>Read Codex usage (~/.codex)</source>
        <translation>Codex-Nutzung lesen (~/.codex)</translation>
    </message>
    <message>
        <source>Read Claude Code usage (~/.claude)</source>
        <translation>Claude-Code-Nutzung lesen (~/.claude)</translation>
    </message>
    <message>
        <source>Temperatures in °F</source>
        <translation>Temperaturen in °F</translation>
    </message>
    <message>
        <source>Everything stays on this computer. Weather asks Open-Meteo for your city's forecast and Stocks asks Yahoo Finance for quotes; nothing else goes online.</source>
        <translation>Alles bleibt auf diesem Computer. Wetter fragt Open-Meteo nach der Vorhersage für deine Stadt und Aktien fragt Yahoo Finance nach Kursen; sonst geht nichts ins Netz.</translation>
    </message>
    <message>
        <source>Restore default layout</source>
        <translation>Standardanordnung wiederherstellen</translation>
    </message>
    <message>
        <source>Claude 5-hour budget (tokens)</source>
        <translation>Claude-Budget für 5 Stunden (Tokens)</translation>
    </message>
    <message>
        <source>Leave it at 0 to compare with your busiest block of the week. Anthropic does not publish limits in tokens, so set your own if you know it.</source>
        <translation>Bei 0 wird mit deinem vollsten Block der Woche verglichen. Anthropic veröffentlicht keine Grenzen in Tokens; trag deine eigene ein, wenn du sie kennst.</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>PDFs</source>
        <translation>PDFs</translation>
    </message>
    <message>
        <source>Weather is not available right now.</source>
        <translation>Das Wetter ist gerade nicht verfügbar.</translation>
    </message>
    <message>
        <source>City not found.</source>
        <translation>Stadt nicht gefunden.</translation>
    </message>
    <message>
        <source>My location</source>
        <translation>Mein Standort</translation>
    </message>
    <message>
        <source>Location not available. Type a city instead.</source>
        <translation>Standort nicht verfügbar. Gib stattdessen eine Stadt ein.</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>Copied</source>
        <translation>Kopiert</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Clear history</source>
        <translation>Verlauf löschen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Clipboard history is off.
Turn it on in Settings.</source>
        <translation>Der Verlauf der Zwischenablage ist aus.
Schalte ihn in den Einstellungen ein.</translation>
    </message>
    <message>
        <source>Copy something and it appears here.
Passwords from password managers are never saved.</source>
        <translation>Kopiere etwas, dann erscheint es hier.
Passwörter aus Passwortmanagern werden nie gespeichert.</translation>
    </message>
    <message>
        <source>Nothing matches.</source>
        <translation>Keine Treffer.</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Drop files here to keep them handy.
Drag them out anywhere.</source>
        <translation>Leg Dateien hier ab, um sie griffbereit zu haben.
Zieh sie überallhin wieder heraus.</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Nothing leaves your computer.</source>
        <translation>Nichts verlässt deinen Computer.</translation>
    </message>
    <message>
        <source>No Codex activity found yet. Use Codex once and it appears here.</source>
        <translation>Noch keine Codex-Aktivität gefunden. Nutze Codex einmal, dann erscheint sie hier.</translation>
    </message>
    <message>
        <source>Reading…</source>
        <translation>Wird gelesen…</translation>
    </message>
    <message>
        <source>No Claude Code activity found.</source>
        <translation>Keine Claude-Code-Aktivität gefunden.</translation>
    </message>
    <message>
        <source>This 5-hour block</source>
        <translation>Dieser 5-Stunden-Block</translation>
    </message>
    <message>
        <source>Resets: %@</source>
        <translation>Zurückgesetzt: %@</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Updated %@</source>
        <translation>Aktualisiert %@</translation>
    </message>
    <message>
        <source>Quick note… it saves as you type.</source>
        <translation>Schnelle Notiz… wird beim Tippen gespeichert.</translation>
    </message>
    <message>
        <source>Good night</source>
        <translation>Gute Nacht</translation>
    </message>
    <message>
        <source>Good morning</source>
        <translation>Guten Morgen</translation>
    </message>
    <message>
        <source>Good afternoon</source>
        <translation>Guten Tag</translation>
    </message>
    <message>
        <source>Good evening</source>
        <translation>Guten Abend</translation>
    </message>
    <message>
        <source>%d°</source>
        <translation>%d°</translation>
    </message>
    <message>
        <source>Set your city</source>
        <translation>Stadt festlegen</translation>
    </message>
    <message>
        <source>Allow Calendar</source>
        <translation>Kalender erlauben</translation>
    </message>
    <message>
        <source>Allow Reminders</source>
        <translation>Erinnerungen erlauben</translation>
    </message>
    <message>
        <source>No calendar service found.</source>
        <translation>Kein Kalenderdienst gefunden.</translation>
    </message>
    <message>
        <source>Access to the calendars was refused.</source>
        <translation>Der Zugriff auf die Kalender wurde verweigert.</translation>
    </message>
    <message>
        <source>No more events today</source>
        <translation>Heute keine Termine mehr</translation>
    </message>
    <message>
        <source>All done</source>
        <translation>Alles erledigt</translation>
    </message>
    <message>
        <source>Connect Codex or Claude Code</source>
        <translation>Codex oder Claude Code verbinden</translation>
    </message>
    <message>
        <source>Focus 25 min</source>
        <translation>Fokus 25 Min.</translation>
    </message>
    <message>
        <source>CPU</source>
        <translation>CPU</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Nothing copied yet</source>
        <translation>Noch nichts kopiert</translation>
    </message>
    <message>
        <source>No screenshots yet</source>
        <translation>Noch keine Bildschirmfotos</translation>
    </message>
    <message>
        <source>Choose what Home shows in Settings › Home screen.</source>
        <translation>Was Start zeigt, wählst du in Einstellungen › Startbildschirm.</translation>
    </message>
    <message>
        <source>Symbols, separated by commas (AAPL, TSLA, ^GSPC, BTC-USD)</source>
        <translation>Symbole, durch Kommas getrennt (AAPL, TSLA, ^GSPC, BTC-USD)</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Edit symbols</source>
        <translation>Symbole bearbeiten</translation>
    </message>
    <message>
        <source>Delayed quotes from Yahoo Finance.</source>
        <translation>Verzögerte Kurse von Yahoo Finance.</translation>
    </message>
    <message>
        <source>Not found: %@</source>
        <translation>Nicht gefunden: %@</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Stadt</translation>
    </message>
    <message>
        <source>Use my location</source>
        <translation>Meinen Standort verwenden</translation>
    </message>
    <message>
        <source>Change city</source>
        <translation>Stadt ändern</translation>
    </message>
    <message>
        <source>Forecast by Open-Meteo. Only the city's coordinates are sent.</source>
        <translation>Vorhersage von Open-Meteo. Gesendet werden nur die Koordinaten der Stadt.</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>No camera found.</source>
        <translation>Keine Kamera gefunden.</translation>
    </message>
    <message>
        <source>Disk</source>
        <translation>Festplatte</translation>
    </message>
    <message>
        <source>%@ free</source>
        <translation>%@ frei</translation>
    </message>
    <message>
        <source>charging</source>
        <translation>lädt</translation>
    </message>
    <message>
        <source>Battery</source>
        <translation>Batterie</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <source>%d min</source>
        <translation>%d Min.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>The time stays visible beside the closed notch.</source>
        <translation>Die Zeit bleibt neben der geschlossenen Notch sichtbar.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Add to Shelf</source>
        <translation>Zur Ablage hinzufügen</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Take a screenshot (Print Screen) and it appears here.
Drag it into any app, or right-click for more.</source>
        <translation>Mach ein Bildschirmfoto (Druck), dann erscheint es hier.
Zieh es in eine beliebige App oder klick rechts für mehr.</translation>
    </message>
    <message>
        <source>Click to open · drag into any app · right-click to copy, AirDrop or add to the Shelf.</source>
        <translation>Klicken zum Öffnen · in eine App ziehen · Rechtsklick zum Kopieren, für AirDrop oder zum Ablegen in der Ablage.</translation>
    </message>
    <message>
        <source>All day</source>
        <translation>Ganztägig</translation>
    </message>
    <message>
        <source>Tomorrow</source>
        <translation>Morgen</translation>
    </message>
    <message>
        <source>Events</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>Nothing else today or tomorrow.</source>
        <translation>Heute und morgen nichts mehr.</translation>
    </message>
    <message>
        <source>Complete</source>
        <translation>Erledigen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Text %d</source>
        <translation>Text %d</translation>
    </message>
    <message>
        <source>Paste your script here. It scrolls right under the camera so you keep eye contact.</source>
        <translation>Füg dein Skript hier ein. Es läuft direkt unter der Kamera durch, damit du Blickkontakt hältst.</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>Neu starten</translation>
    </message>
    <message>
        <source>Quotes are not available right now.</source>
        <translation>Kurse sind gerade nicht verfügbar.</translation>
    </message>
    <message>
        <source>Showing %1 of %2 symbols.</source>
        <translation>%1 von %2 Symbolen werden angezeigt.</translation>
    </message>
    <message>
        <source>The camera could not be opened.
Another app may be using it, or your account may not open its device.</source>
        <translation>Die Kamera ließ sich nicht öffnen.
Eine andere App nutzt sie vielleicht, oder dein Konto darf ihr Gerät nicht öffnen.</translation>
    </message>
    <message>
        <source>%@ may not use the camera.
Allow it in your desktop's privacy settings.</source>
        <translation>%@ darf die Kamera nicht verwenden.
Erlaube es in den Datenschutzeinstellungen deines Desktops.</translation>
    </message>
    <message>
        <source>The music player refused to answer %@.
Restart the player, then try again.</source>
        <translation>Der Musikplayer hat %@ nicht geantwortet.
Starte den Player neu und versuche es dann noch einmal.</translation>
    </message>
    <message>
        <source>Play something in a music player or Spotify
and it shows up here.</source>
        <translation>Spiele etwas in einem Musikplayer oder Spotify ab,
dann erscheint es hier.</translation>
    </message>
    <message>
        <source>%@ may not read your screenshots folder.
Give your account read permission on it.</source>
        <translation>%@ darf deinen Bildschirmfotos-Ordner nicht lesen.
Gib deinem Konto Leserechte dafür.</translation>
    </message>
    <message>
        <source>Calendar not available right now.</source>
        <translation>Kalender gerade nicht verfügbar.</translation>
    </message>
    <message>
        <source>Opening</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Displays</source>
        <translation>Bildschirme</translation>
    </message>
    <message>
        <source>Privacy</source>
        <translation>Datenschutz</translation>
    </message>
    <message>
        <source>Home screen</source>
        <translation>Startbildschirm</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>Werkzeuge</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Reads the plan limits that Codex CLI saves in ~/.codex on this computer.</source>
        <translation>Liest die Tarifgrenzen, die Codex CLI auf diesem Computer in ~/.codex speichert.</translation>
    </message>
    <message>
        <source>Adds up the tokens that Claude Code logs in ~/.claude on this computer. Anthropic does not store your remaining limit locally.</source>
        <translation>Zählt die Tokens zusammen, die Claude Code auf diesem Computer in ~/.claude protokolliert. Anthropic speichert dein verbleibendes Limit nicht lokal.</translation>
    </message>
    <message>
        <source>%d%% left</source>
        <translation>%d %% übrig</translation>
    </message>
    <message>
        <source>5-hour window</source>
        <translation>5-Stunden-Fenster</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>Wöchentlich</translation>
    </message>
    <message>
        <source>%d%% of your budget</source>
        <translation>%d %% deines Budgets</translation>
    </message>
    <message>
        <source>%d%% of your busiest block this week</source>
        <translation>%d %% deines vollsten Blocks dieser Woche</translation>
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
    <message>
        <source>AirDrop</source>
        <translation>AirDrop</translation>
    </message>
    <message>
        <source>Window layouts that snap into place</source>
        <translation>Fensteranordnungen, die einrasten</translation>
    </message>
    <message>
        <source>A launcher for apps, files and settings</source>
        <translation>Ein Starter für Apps, Dateien und Einstellungen</translation>
    </message>
    <message>
        <source>Text snippets that expand as you type</source>
        <translation>Textbausteine, die sich beim Tippen erweitern</translation>
    </message>
    <message>
        <source>Screen recordings with notes drawn on them</source>
        <translation>Bildschirmaufnahmen mit eingezeichneten Notizen</translation>
    </message>
    <message>
        <source>Battery health and charge limits</source>
        <translation>Batteriezustand und Ladegrenzen</translation>
    </message>
    <message>
        <source>Apps kept behind your password</source>
        <translation>Apps hinter deinem Passwort</translation>
    </message>
    <message>
        <source>Want more? Meet Stravent</source>
        <translation>Mehr gewünscht? Lerne Stravent kennen</translation>
    </message>
    <message>
        <source>Plinvar is one piece of Stravent, the all-in-one app that makes your computer work the way it should.</source>
        <translation>Plinvar ist ein Teil von Stravent, der All-in-one-App, mit der dein Computer so arbeitet, wie er soll.</translation>
    </message>
    <message>
        <source>Discover Stravent ↗</source>
        <translation>Stravent entdecken ↗</translation>
    </message>
</context>
</TS>

; FEHLER.ASM - mit Absicht fehlerhaft: F9 zeigt den Fehler, Enter springt
; in die Zeile. Zum Beheben 'ausgabe' durch 'meldung' ersetzen.

        org     100h

start:  mov     ah, 09h
        mov     dx, ausgabe     ; diese Marke gibt es nicht
        int     21h
        mov     ax, 4C00h
        int     21h

meldung db      'Gefunden und behoben!', 13, 10, '$'

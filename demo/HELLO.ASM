; HELLO.ASM - gibt einen Gruss aus

        .MODEL SMALL
        .STACK 100h

        .DATA
Meldung DB      'Hallo, Welt!', 13, 10, '$'

        .CODE
Start:  mov     ax, @data
        mov     ds, ax
        mov     ah, 09h         ; Zeichenkette ausgeben
        mov     dx, OFFSET Meldung
        int     21h
        mov     ax, 4C00h       ; Programm beenden
        int     21h
        END     Start

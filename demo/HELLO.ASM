; HELLO.ASM - gibt einen Gruss aus (NASM-Syntax, ein .COM-Programm)

        org     100h

start:  jmp     ausgabe

Meldung db      'Hallo, Welt!', 13, 10, '$'

ausgabe:
        mov     ah, 09h         ; Zeichenkette ausgeben
        mov     dx, Meldung
        int     21h
        mov     ax, 4C00h       ; Programm beenden
        int     21h

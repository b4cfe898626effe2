; HELLO.ASM - gibt einen Gruss aus (NASM-Syntax, ein .COM-Programm)

        org     100h

start:  mov     ah, 09h         ; Zeichenkette ausgeben
        mov     dx, meldung
        int     21h
        mov     ax, 4C00h       ; Programm beenden
        int     21h

meldung db      'Hallo, Welt!', 13, 10, '$'

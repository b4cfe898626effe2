; Names that try to leave drive C: or reach a device: each is opened for
; reading and the carry flag and AX go to DS:F000h, four bytes a name.
        org     100h
report  equ     0F000h
        mov     di, report
        mov     si, names
next:   cmp     byte [si], 0
        je      done
        mov     ax, 3D00h
        mov     dx, si
        int     21h
        mov     bx, 0
        adc     bx, 0
        mov     [di], bx
        mov     [di + 2], ax
        add     di, 4
skip:   lodsb                               ; to the next name
        cmp     al, 0
        jne     skip
        jmp     next
done:   mov     ax, 4C00h
        int     21h
names   db      '..\GEHEIM.TXT', 0
        db      'C:\..\GEHEIM.TXT', 0
        db      '\UNTER\..\..\GEHEIM.TXT', 0
        db      'D:\GEHEIM.TXT', 0
        db      'AUX', 0
        db      'UNTER\LPT1.TXT', 0
        db      'LINK\GEHEIM.TXT', 0
        db      'unter\..\da.txt', 0
        db      'NUL', 0
        db      0

; Never ends and never calls DOS.
        org     100h
again:  inc     ax
        jmp     again

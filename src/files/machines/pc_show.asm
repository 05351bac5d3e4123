; SPDX-License-Identifier: MIT
; The PC program of a .com file: loads the set into the VGA card's text-mode font, copies
; a screen laid out by pixmosa into the text screen, waits for a key, and sets the video
; mode it found again, which brings back the card's own font, before it returns to DOS.
; Assemble: nasm -f bin -o pc_show.bin pc_show.asm
; pixmosa appends the data at `data` (see README.md); the bytes below end before it.

        org 100h

start:  mov ah, 0Fh             ; the current video mode, to restore at the end
        int 10h
        mov [oldmode], al
        mov ax, 0003h           ; 80-column colour text
        int 10h
        mov ax, 1110h           ; load a user font and make the rows fit its height:
        mov bh, [height]        ; 8 lines give 50 rows, 14 give 28, 16 give 25
        xor bl, bl              ; font block 0
        mov cx, [count]         ; glyphs
        xor dx, dx              ; from code 0
        mov bp, [cells]
        shl bp, 1
        add bp, screen          ; the glyphs follow the screen's cells
        int 10h                 ; ES = CS in a .com program
        mov ah, 01h             ; no cursor
        mov cx, 2000h
        int 10h
        push es
        mov ax, 0B800h          ; the colour text screen
        mov es, ax
        xor di, di
        mov si, screen
        mov cx, [cells]         ; a character and its attribute a cell
        cld
        rep movsw
        pop es
        xor ah, ah              ; wait for a key
        int 16h
        xor ah, ah              ; the old mode, with the card's font
        mov al, [oldmode]
        int 10h
        mov ax, 4C00h
        int 21h

oldmode db 0
data:
height  equ data                ; byte: glyph lines, 1 to 32
count   equ data + 1            ; word: glyphs, 256
cells   equ data + 3            ; word: text cells, 80 x the rows of that height
screen  equ data + 5            ; cells words, then count x height font bytes

; SPDX-License-Identifier: MIT
; The ZX Spectrum program of a .tap file's code block, loaded at 32768 and started by the
; BASIC loader with RANDOMIZE USR. It points CHARS at the set, so that the ROM prints in
; it afterwards where the ROM follows CHARS, and draws a 32 x 24 text laid out by pixmosa
; straight into the screen, so the picture does not depend on the ROM's printing. Any key
; returns to BASIC.
; Assemble: pasmo zx_show.asm zx_show.bin
; pixmosa appends the data at `text` (see README.md); the bytes below end before it.

chars   equ 23606               ; system variable: the font's address - 256
screen  equ 4000h
attrs   equ 5800h

        org 32768

start:  ld hl, font - 256       ; the set's code 32 is the first glyph of font
        ld (chars), hl
        ld hl, attrs            ; black ink on white paper everywhere
        ld de, attrs + 1
        ld bc, 767
        ld (hl), 38h
        ldir
        ld ix, text
        ld c, 0                 ; text row, 0 to 23
row:    ld b, 0                 ; column, 0 to 31
cell:   ld a, c                 ; DE: the cell's top line in the screen
        and 18h
        or high screen
        ld d, a
        ld a, c
        and 07h
        rrca
        rrca
        rrca
        or b
        ld e, a
        ld a, (ix+0)            ; HL: the glyph of the cell's code, 32 to 127,
        inc ix                  ; or eight empty lines for a code below 32
        ld hl, blank
        sub 32
        jr c, draw
        ld l, a
        ld h, 0
        add hl, hl
        add hl, hl
        add hl, hl
        push de
        ld de, font
        add hl, de
        pop de
draw:   push bc
        ld b, 8                 ; the next line of a cell is 256 bytes further on
line:   ld a, (hl)
        ld (de), a
        inc hl
        inc d
        djnz line
        pop bc
        inc b
        ld a, b
        cp 32
        jr nz, cell
        inc c
        ld a, c
        cp 24
        jr nz, row
        ld a, 1                 ; a blue border, to tell the screen from its frame
        out (0FEh), a
up:     xor a                   ; wait until no key is held (the Enter of RUN or
        in a, (0FEh)            ; LOAD may still be down), then for a key
        cpl
        and 1Fh
        jr nz, up
down:   xor a
        in a, (0FEh)
        cpl
        and 1Fh
        jr z, down
        ret

blank:  defb 0, 0, 0, 0, 0, 0, 0, 0
text:                           ; 768 codes, a row after another
font    equ text + 768          ; 96 glyphs of 8 lines, codes 32 to 127
        end

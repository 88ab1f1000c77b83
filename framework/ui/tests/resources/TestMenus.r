# Menus for the application tests. 'MENU': ID, width, height, proc ID, filler,
# enable flags, title, then each item (text, icon, key, mark, style) and a 0.
# 'Mcmd': the number of commands, then one command per item.

resource 'MBAR' 128 {
    int16 2 int16 129 int16 130
}

resource 'MENU' 129 {
    int16 129 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "File"
    pstring "New" int8 0 int8 'N' int8 0 int8 0
    pstring "Open\xC9" int8 0 int8 'O' int8 0 int8 0
    pstring "Close" int8 0 int8 'W' int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Quit" int8 0 int8 'Q' int8 0 int8 0
    int8 0
}
resource 'Mcmd' 129 {
    int16 5 int32 2 int32 3 int32 4 int32 0 int32 10
}

# Edit: Copy, Bold (marked when on), a submenu of recent items without commands of their own.
resource 'MENU' 130 {
    int16 130 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Edit"
    pstring "Copy" int8 0 int8 'C' int8 0 int8 0
    pstring "Bold" int8 0 int8 'B' int8 0 int8 0
    pstring "Recent" int8 0 int8 0x1B int8 200 int8 0
    int8 0
}
resource 'Mcmd' 130 {
    int16 3 int32 13 int32 'Bold' int32 0
}

resource 'MENU' 200 {
    int16 200 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Recent"
    pstring "Book1.xls" int8 0 int8 0 int8 0 int8 0
    pstring "Book2.csv" int8 0 int8 'R' int8 0 int8 0
    int8 0
}

# A command list that claims more commands than it holds.
resource 'MENU' 300 {
    int16 300 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Damaged"
    pstring "One" int8 0 int8 0 int8 0 int8 0
    pstring "Two" int8 0 int8 0 int8 0 int8 0
    int8 0
}
resource 'Mcmd' 300 {
    int16 9 int32 13
}

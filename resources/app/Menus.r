# The menu bar and its menus (resources/README.md gives the forms). Items
# whose command no commander answers stay disabled.

resource 'MBAR' 128 {
    int16 6 int16 129 int16 130 int16 131 int16 133 int16 132 int16 301
}

resource 'MENU' 129 {
    int16 129 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "File"
    pstring "Open\xC9" int8 0 int8 'O' int8 0 int8 0
    pstring "Open Recent" int8 0 int8 0x1B int8 200 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Close" int8 0 int8 'W' int8 0 int8 0
    pstring "Close All" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Save As\xC9" int8 0 int8 'S' int8 0 int8 0
    pstring "Save Selection As\xC9" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "File Information\xC9" int8 0 int8 'I' int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Page Setup\xC9" int8 0 int8 0 int8 0 int8 0
    pstring "Print\xC9" int8 0 int8 'P' int8 0 int8 0
    pstring "Print Selection\xC9" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Preferences\xC9" int8 0 int8 ',' int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Quit" int8 0 int8 'Q' int8 0 int8 0
    int8 0
}
resource 'Mcmd' 129 {
    int16 18 int32 3 int32 0 int32 0 int32 4 int32 'clAl' int32 0 int32 6 int32 'SSel' int32 0 int32 'Info'
    int32 0 int32 8 int32 17 int32 'PSel' int32 0 int32 27 int32 0 int32 10
}

# Open Recent: its items are the recently opened files.
resource 'MENU' 200 {
    int16 200 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Open Recent"
    int8 0
}

resource 'MENU' 130 {
    int16 130 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Edit"
    pstring "Undo" int8 0 int8 'Z' int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Cut" int8 0 int8 'X' int8 0 int8 0
    pstring "Copy" int8 0 int8 'C' int8 0 int8 0
    pstring "Paste" int8 0 int8 'V' int8 0 int8 0
    pstring "Clear" int8 0 int8 0 int8 0 int8 0
    pstring "Select All" int8 0 int8 'A' int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Copy Sheet" int8 0 int8 0 int8 0 int8 0
    pstring "Copy Workbook" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Find\xC9" int8 0 int8 'F' int8 0 int8 0
    pstring "Find Again" int8 0 int8 'G' int8 0 int8 0
    int8 0
}
resource 'Mcmd' 130 {
    int16 13 int32 11 int32 0 int32 12 int32 13 int32 14 int32 15 int32 16 int32 0 int32 'CpyS' int32 'CpyD'
    int32 0 int32 'Find' int32 'FndA'
}

resource 'MENU' 131 {
    int16 131 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "View"
    pstring "Zoom In" int8 0 int8 '=' int8 0 int8 0
    pstring "Zoom Out" int8 0 int8 '-' int8 0 int8 0
    pstring "Zoom" int8 0 int8 0x1B int8 202 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Hide Header" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Hide Selected Columns" int8 0 int8 0 int8 0 int8 0
    pstring "Hide Selected Rows" int8 0 int8 0 int8 0 int8 0
    pstring "Show Hidden Columns" int8 0 int8 0 int8 0 int8 0
    pstring "Show Hidden Rows" int8 0 int8 0 int8 0 int8 0
    pstring "Hide Columns Hidden in the File" int8 0 int8 0 int8 0 int8 0
    pstring "Hide Rows Hidden in the File" int8 0 int8 0 int8 0 int8 0
    int8 0
}
resource 'Mcmd' 131 {
    int16 12 int32 'ZmIn' int32 'ZmOu' int32 0 int32 0 int32 'TogH' int32 0 int32 'HidC' int32 'HidR'
    int32 'SHiC' int32 'SHiR' int32 'HHiC' int32 'HHiR'
}

resource 'MENU' 202 {
    int16 202 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Zoom"
    pstring "Fit to Page" int8 0 int8 0 int8 0 int8 0
    pstring "Fit to Width" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "25 %" int8 0 int8 0 int8 0 int8 0
    pstring "50 %" int8 0 int8 0 int8 0 int8 0
    pstring "75 %" int8 0 int8 0 int8 0 int8 0
    pstring "100 %" int8 0 int8 '0' int8 0 int8 0
    pstring "200 %" int8 0 int8 0 int8 0 int8 0
    pstring "400 %" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Other\xC9" int8 0 int8 0 int8 0 int8 0
    int8 0
}
resource 'Mcmd' 202 {
    int16 11 int32 'FtTP' int32 'FtTW' int32 0 int32 'Z025' int32 'Z050' int32 'Z075' int32 'Z100' int32 'Z200'
    int32 'Z400' int32 0 int32 'ZmTo'
}

resource 'MENU' 133 {
    int16 133 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Sheet"
    pstring "Go to Sheet\xC9" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "First Sheet" int8 0 int8 0 int8 0 int8 0
    pstring "Previous Sheet" int8 0 int8 0 int8 0 int8 0
    pstring "Next Sheet" int8 0 int8 0 int8 0 int8 0
    pstring "Last Sheet" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Jump Marks" int8 0 int8 0x1B int8 203 int8 0
    int8 0
}
resource 'Mcmd' 133 {
    int16 8 int32 'GoTo' int32 0 int32 '1stP' int32 'PrvP' int32 'NxtP' int32 'LstP' int32 0 int32 0
}

# Jump marks: the four moves, then the workbook's named areas (built for each document).
resource 'MENU' 203 {
    int16 203 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Jump Marks"
    pstring "First Jump Mark" int8 0 int8 0 int8 0 int8 0
    pstring "Previous Jump Mark" int8 0 int8 0 int8 0 int8 0
    pstring "Next Jump Mark" int8 0 int8 0 int8 0 int8 0
    pstring "Last Jump Mark" int8 0 int8 0 int8 0 int8 0
    int8 0
}
resource 'Mcmd' 203 {
    int16 4 int32 '1stJ' int32 'PrvJ' int32 'NxtJ' int32 'LstJ'
}

resource 'MENU' 132 {
    int16 132 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Window"
    pstring "Stack" int8 0 int8 0 int8 0 int8 0
    pstring "Tile" int8 0 int8 0 int8 0 int8 0
    pstring "Tile Vertically" int8 0 int8 0 int8 0 int8 0
    pstring "Zoom" int8 0 int8 0 int8 0 int8 0
    int8 0
}
resource 'Mcmd' 132 {
    int16 4 int32 65100 int32 65101 int32 65102 int32 65103
}

resource 'MENU' 301 {
    int16 301 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Help"
    pstring "Grix Help" int8 0 int8 '?' int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "About Grix" int8 0 int8 0 int8 0 int8 0
    int8 0
}
resource 'Mcmd' 301 {
    int16 3 int32 'Help' int32 0 int32 1
}

# The menus of the document window's pop-ups: the zoom menu (its items map to
# the zoom commands in the window), the sheets and the jump marks (built for
# each document).
resource 'MENU' 1001 {
    int16 1001 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Zoom"
    pstring "Fit to Page" int8 0 int8 0 int8 0 int8 0
    pstring "Fit to Width" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "25 %" int8 0 int8 0 int8 0 int8 0
    pstring "50 %" int8 0 int8 0 int8 0 int8 0
    pstring "75 %" int8 0 int8 0 int8 0 int8 0
    pstring "100 %" int8 0 int8 0 int8 0 int8 0
    pstring "200 %" int8 0 int8 0 int8 0 int8 0
    pstring "400 %" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Other\xC9" int8 0 int8 0 int8 0 int8 0
    int8 0
}
resource 'MENU' 1002 {
    int16 1002 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Sheets"
    int8 0
}
resource 'MENU' 1003 {
    int16 1003 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Jump Marks"
    int8 0
}

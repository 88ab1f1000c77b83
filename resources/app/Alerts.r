# The alerts: stop 346, note 347, caution 348 and error 349, each with the
# string list of its number (^0 is the item the application names; the error
# alert shows its code as ^1). Buttons come first in each item list: the
# first is the default, a second one cancels.

resource 'ALRT' 346 { int16 0 int16 0 int16 132 int16 420  int16 346  int16 0 }
resource 'DITL' 346 {
    count16minus1 {
        item { int32 0 int16 96 int16 330 int16 118 int16 404 int8 4 pstring "OK" align 2 }
        item { int32 0 int16 18 int16 72 int16 88 int16 404 int8 136 pstring "^0" align 2 }
    }
}
resource 'STR#' 346 "Stop alerts" {
    strings {
        "The file could not be saved because of an internal error."
        "The file could not be opened."
        "A plug-in that Grix needs to open this file could not be loaded. Grix may need to be installed again."
        "The workbook is encrypted. Grix cannot open password-protected workbooks."
        "There is not enough memory to open this file."
        "The workbook was written by a version of its program that is older than those Grix reads."
        "The plug-in that writes this format could not be loaded. Grix may need to be installed again."
        "There is not enough memory to copy these cells."
        "There is not enough memory to save this file."
        ""
        "There was nothing to save."
        ""
        "Grix needs a newer system."
        "Grix could not open the document in your word processor. Install xdg-utils and a word processor (LibreOffice Writer, for one), or open the document with your word processor yourself."
        "" ""
        "Grix could not open the page in your web browser. Install xdg-utils, or open the file with your browser yourself."
        "Grix has no converter for spreadsheets of this program. Install Gnumeric (the package gnumeric, which provides ssconvert), or save the file as an Excel workbook in its own program and open that."
        "The conversion took too long and was stopped. The file may be very large or damaged."
        "The converter could not convert this file. It may be damaged, or of a kind the converter does not read."
        "Grix could not register itself as the program for its files: its desktop entry or your list of default programs could not be written. Try again from the preferences."
        "No installed plug-in can copy cells as text, so the clipboard was left as it was. Grix may need to be installed again."
        "Grix's help pages are missing from its folder. Grix may need to be installed again."
        "Grix could not open its help pages in your web browser. Install xdg-utils, or open Resources/Help/index.html in Grix's folder yourself."
        "These cells make more text than the clipboard takes (256 MB), so the clipboard was left as it was. Copy fewer cells, or save them with Save Selection As."
        "This is a folder, not a workbook. To open the workbooks in it, choose them with Open in the File menu."
    }
}

resource 'ALRT' 347 { int16 0 int16 0 int16 132 int16 420  int16 347  int16 0 }
resource 'DITL' 347 {
    count16minus1 {
        item { int32 0 int16 96 int16 330 int16 118 int16 404 int8 4 pstring "OK" align 2 }
        item { int32 0 int16 18 int16 72 int16 88 int16 404 int8 136 pstring "^0" align 2 }
    }
}
resource 'STR#' 347 "Note alerts" {
    strings {
        "No installed importer can open this file."
        "Your preferences file could not be read. Grix kept it under another name and uses its standard settings."
        # 3 is not used: a shortened export says so with the error text of its code; 4: a Copy
        # that left out what its account names
        ""
        "The cells are on the clipboard as text, but not all of them."
        "The file could not be found. It may have been deleted or moved to another disk, so Grix removed it from Open Recent."
        "A save that did not finish had set a folder aside here. Grix keeps it under the name below, because its own name holds something else now."
        "A save that did not finish had set a folder aside here under a shortened name. Grix keeps it under that name, below, because the record of its whole name is missing or damaged."
        "A save that did not finish had set a folder aside here. Grix keeps it under the name below, because the disk did not let it move back to its own name."
        "A save that did not finish, or one still running on another computer, left the hidden items below here. This disk keeps no locks to tell which, so Grix keeps them: remove them once no save runs in this folder."
        "The save is complete."
        # 11 and 12: an account longer than a note shows, and the button that copies all of it
        "The account goes on. Copy All puts all of it on the clipboard, to paste where you can read it."
        "Copy All"
        # 13: the font preferences changed while workbooks are open
        "The changed fonts and font substitutions apply to workbooks as they are opened. A workbook open now keeps its fonts: close it and open it again to see it in them."
    }
}

resource 'ALRT' 348 { int16 0 int16 0 int16 140 int16 440  int16 348  int16 0 }
resource 'DITL' 348 {
    count16minus1 {
        item { int32 0 int16 104 int16 350 int16 126 int16 424 int8 4 pstring "OK" align 2 }
        item { int32 0 int16 104 int16 262 int16 126 int16 336 int8 4 pstring "Cancel" align 2 }
        item { int32 0 int16 18 int16 72 int16 94 int16 424 int8 136 pstring "^0" align 2 }
    }
}
resource 'STR#' 348 "Caution alerts" {
    strings {
        "A substitution for a font of this name exists already. Replace it?"
        "Set every preference back to its standard value? Custom delimiters and font substitutions are removed; Open Recent stays as it is."
        "Should Grix open your workbooks (.xls, .xlsx, .csv, .tsv and AppleWorks) when you open them from your file manager?"
        "This is a spreadsheet of another program. Grix can convert it into an Excel workbook and open that. The file itself stays as it is. Convert it?"
    }
}

resource 'ALRT' 349 { int16 0 int16 0 int16 140 int16 420  int16 349  int16 0 }
resource 'DITL' 349 {
    count16minus1 {
        item { int32 0 int16 104 int16 330 int16 126 int16 404 int8 4 pstring "OK" align 2 }
        item { int32 0 int16 18 int16 72 int16 76 int16 404 int8 136 pstring "^0" align 2 }
        item { int32 0 int16 78 int16 72 int16 96 int16 404 int8 136 pstring "Error code: ^1" align 2 }
    }
}
resource 'STR#' 349 "Error alerts" {
    strings {
        "Something went wrong."
        "The file could not be opened."
        "The cells could not be copied."
        # 4 is not used: a failed save says why in the words of 'STR#' 1023
        ""
        "Your preferences could not be saved. They stay in use until Grix quits, when it tries again."
        "Your preferences could not be saved. The settings changed since Grix started are lost; the file keeps the ones before."
    }
}

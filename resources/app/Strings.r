# Texts the application names by list and item.

# 'STR#' 1501: texts of the document window and its menus.
#  1-5  the jump-mark submenu's moves and the jump-mark pop-up without names
#  6-7  titles of the delimiter dialogs (import, export)
#  8-16 the file-information dialog: unknown format, the unit of sizes, its labels
#  26   Open Recent without entries
#  27   the sheet pop-up's first item; 28 a sheet without a name of a document without one
#  29-30 the header command while the header shows and while it is hidden
resource 'STR#' 1501 "Window texts" {
    strings {
        "First Jump Mark"
        "Previous Jump Mark"
        "Next Jump Mark"
        "Last Jump Mark"
        "No Jump Marks"
        "Import Delimiters"
        "Export Delimiters"
        "Unknown format"
        " bytes"
        "Format"
        "Title"
        "Subject"
        "Author"
        "Size"
        "Created"
        "Modified"
        "" "" "" "" "" "" "" "" ""
        "No Recent Files"
        "Go to Sheet\xC9"
        "Untitled Sheet"
        "Hide Header"
        "Show Header"
    }
}

# 'STR#' 1100: why a print made no page (margins with no room between them, a
# range past the last page); ^1 is the first page asked for, ^2 the pages there are.
resource 'STR#' 1100 "Nothing printed" {
    strings {
        "Nothing was printed: the margins leave no room on the paper. Make them smaller in the Print preferences."
        "Nothing was printed: the pages chosen begin at page ^1, but there is only 1 page. Print again with All pages."
        "Nothing was printed: the pages chosen begin at page ^1, but there are only ^2 pages. Print again with All pages, or with pages 1 to ^2."
    }
}

# 'STR#' 2000: the notes of Find and Find Again when there is no hit to go to; ^1 is
# the find text. Then the notes of a hit in a hidden row, column or both (selected,
# not shown): ^1 the find text in quotes, ^2 the cell.
resource 'STR#' 2000 "Find notes" {
    strings {
        "No cell of this workbook holds \xD2^1\xD3."
        "No other cell of this workbook holds \xD2^1\xD3: the selected cell is the only one."
        "The cell ^2 holds ^1, but its row is hidden: Show Hidden Rows in the View menu shows it."
        "The cell ^2 holds ^1, but its column is hidden: Show Hidden Columns in the View menu shows it."
        "The cell ^2 holds ^1, but its row and its column are hidden: Show Hidden Rows and Show Hidden Columns in the View menu show it."
    }
}

# 'STR#' 2017: the questions asked before a file goes elsewhere or when a
# workbook's fonts are missing (11-15), their titles, buttons and "do not ask
# again" boxes.
resource 'STR#' 2017 "Questions" {
    strings {
        "Open in Grix"
        "Open in Word Processor"
        "Cancel"
        "Open"
        "Grix"
        "Always do this for word-processing documents"
        "Grix does not know what kind of file this is. Open it anyway?"
        "This is a word-processing document. Open it in your word processor, or try to open it in Grix?"
        "Do not ask again"
        "Word-Processing Document"
        "Stop Opening"
        "Open Anyway"
        "Missing Fonts"
        "This workbook uses fonts for "
        " text, and no such fonts are installed. Its text may not show as it should. Open it anyway?"
        "This file is a web page saved under a spreadsheet's name. Open it in your web browser?"
    }
}

# 'STR#' 1022: Grix and the desktop's programs; ^1 stands for what the text names.
#  1  the question before Grix takes file types that other programs open (^1: the
#     types and their programs)
#  2  a link or file no program on the desktop could open
#  3  the types could not be given back to their programs
resource 'STR#' 1022 "Desktop" {
    strings {
        "Other programs open ^1 now. Should Grix open them instead? Turning this off in Preferences \xDD General gives them back."
        "Grix could not open \xD2^1\xD3: no program on this computer opens it. Install one and xdg-utils, or open it yourself."
        "Grix could not give your files back to the programs that opened them before: your list of default programs could not be written. Try again from the preferences."
        "Your list of default programs, \xD2^1\xD3, is read-only, so Grix left it as it is: your files open as before."
    }
}

# 'STR#' 1507: saving; ^1 stands for a file's name (quoted by the application), ^2 for a format's.
#  1-5  the question before Save As replaces the file of a workbook open in Grix (this window's
#       or another's), what the saved copy keeps, its buttons
#  6-10 the question when Close or Quit come during a save (what continuing means for each),
#       its buttons
resource 'STR#' 1507 "Saving" {
    strings {
        "^1 is the workbook shown in this window. Do you want to replace it?"
        "^1 is a workbook open in Grix. Do you want to replace it?"
        "The saved copy keeps only what ^2 holds of the workbook as Grix shows it: formulas, comments and everything else Grix does not show are gone from the file. The window goes on showing the workbook as it was until you close it."
        "Replace"
        "Cancel"
        "Stop saving ^1?"
        "If you stop, the file is not written and a file of that name stays as it was. If you continue, the window closes once the file is saved."
        "If you stop, the file is not written and a file of that name stays as it was. If you continue, Grix quits once the file is saved."
        "Stop"
        "Continue"
    }
}

# 'STR#' 1234: the progress window's titles by the kind of run.
resource 'STR#' 1234 "Progress titles" {
    strings {
        "Opening\xC9"
        "Copying\xC9"
        "Exporting\xC9"
    }
}

# 'STR#' 1005: the names of the scripts, item script code + 1.
resource 'STR#' 1005 "Script names" {
    strings {
        "Roman" "Japanese" "Traditional Chinese" "Korean" "Arabic" "Hebrew" "Greek" "Cyrillic"
        "right-to-left symbol" "Devanagari" "Gurmukhi" "Gujarati" "Oriya" "Bengali" "Tamil" "Telugu"
        "Kannada" "Malayalam" "Sinhalese" "Burmese" "Khmer" "Thai" "Lao" "Georgian" "Armenian"
        "Simplified Chinese" "Tibetan" "Mongolian" "Ethiopic" "Central European" "Vietnamese"
        "Sindhi" "uninterpreted"
    }
}

# 'STR#' 500 and 501: the Undo and Redo items of the text fields: nothing to
# undo, an action without a name of its own, then the actions 0 to 14.
resource 'STR#' 500 "Undo names" {
    strings {
        "Can't Undo" "Undo" "Undo Typing" "Undo Cut" "Undo Paste" "Undo Clear" "Undo Font Change"
        "Undo Color Change" "Undo Size Change" "Undo Style Change" "Undo Align Left" "Undo Center"
        "Undo Align Right" "Undo Drop" "Undo Move" "Undo Font Feature Change" "Undo Font Variation Change"
    }
}
resource 'STR#' 501 "Redo names" {
    strings {
        "Can't Redo" "Redo" "Redo Typing" "Redo Cut" "Redo Paste" "Redo Clear" "Redo Font Change"
        "Redo Color Change" "Redo Size Change" "Redo Style Change" "Redo Align Left" "Redo Center"
        "Redo Align Right" "Redo Drop" "Redo Move" "Redo Font Feature Change" "Redo Font Variation Change"
    }
}

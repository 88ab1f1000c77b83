# Texts the application names by list and item.

# 'STR#' 1501: texts of the document window and its menus.
#  1-5  the jump-mark submenu's moves and the jump-mark pop-up without names
#  6-7  titles of the delimiter dialogs (import, export)
#  8-16 the file-information dialog: unknown format, the unit of sizes, its labels
#  26   Open Recent without entries
#  27   the sheet pop-up's first item; 28 a sheet without a name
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

# 'STR#' 2017: the questions asked before a file goes elsewhere, their titles,
# buttons and "do not ask again" boxes.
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
        "" "" "" "" ""
        "This file is a web page saved under a spreadsheet's name. Open it in your web browser?"
    }
}

# 'STR#' 1021: the addresses of the Help menu (feedback, web site).
resource 'STR#' 1021 "Addresses" {
    strings {
        "mailto:feedback@grix.example.org"
        "https://grix.example.org/"
    }
}

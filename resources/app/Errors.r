# Error texts: 'errs' 10000 maps error codes to items of the string lists it
# names. Each entry is three 16-bit values: a header {0, 0, list ID}, or a
# range {first code, last code, item index} in the list named last. After a
# header {0, 1, list ID} each entry holds one four-character code (an
# exception's, which a run can end with) and its item: {code, item index}.

resource 'errs' 10000 "Error texts" {
    int16 0      int16 0      int16 10000   # Grix's own codes
    int16 32000  int16 32000  int16 1
    int16 32001  int16 32001  int16 2
    int16 32002  int16 32002  int16 3
    int16 32003  int16 32003  int16 4
    int16 32004  int16 32004  int16 5
    int16 32005  int16 32005  int16 6
    int16 32006  int16 32006  int16 7
    int16 -15000 int16 -14995 int16 8
    int16 32007  int16 32007  int16 9
    int16 22     int16 22     int16 10      # Open XML: a part that cannot be read
    int16 -100   int16 -100   int16 11      # Open XML: a part that is missing
    int16 -9999  int16 -9999  int16 12      # Open XML: XML that cannot be read
    int16 32008  int16 32008  int16 13      # not text: an AppleWorks document of another kind
    int16 32009  int16 32009  int16 14      # not text: a picture
    int16 32010  int16 32010  int16 15      # not text: a workbook no reader takes
    int16 32011  int16 32011  int16 16      # not text: binary data
    int16 32012  int16 32012  int16 17      # grix-convert without --replace: a folder of documents is there
    int16 0      int16 1      int16 10000   # four-character codes
    int32 'nilP'              int16 18      # no memory, or a part missing or full
    int32 'asrt'              int16 19      # a check of the program's own
    int16 0      int16 0      int16 10001   # system errors
    int16 -34    int16 -34    int16 1
    int16 -35    int16 -35    int16 2
    int16 -36    int16 -36    int16 3
    int16 -20    int16 -19    int16 3       # a read or a write that failed
    int16 -37    int16 -37    int16 4
    int16 -39    int16 -39    int16 5
    int16 -43    int16 -43    int16 6
    int16 -46    int16 -44    int16 7
    int16 -47    int16 -47    int16 8
    int16 -48    int16 -48    int16 9
    int16 -49    int16 -49    int16 10
    int16 -54    int16 -54    int16 11
    int16 -61    int16 -61    int16 11
    int16 -108   int16 -108   int16 12
    int16 -120   int16 -120   int16 13
    int16 -128   int16 -128   int16 14
    int16 -192   int16 -192   int16 15
    int16 -199   int16 -199   int16 16
    int16 -1490  int16 -1490  int16 17      # a name or path too long for the disk
    int16 -1491  int16 -1491  int16 18      # links in a loop
    int16 -8738  int16 -8738  int16 19      # a text encoding no converter serves
}

resource 'STR#' 10000 "Grix errors" purgeable {
    strings {
        "This plug-in was made for another version of Grix."
        "No installed importer can open this file."
        "The file cannot be read by this plug-in. It may be damaged or in an unsupported format."
        "A plug-in could not be loaded."
        "The workbook is encrypted. Grix cannot open password-protected workbooks."
        "The workbook was written by a version older than those Grix supports."
        "The file holds more than a sheet can show. Grix kept the first 65,534 rows, the first 256 columns and the first 32,767 characters of each cell; the rest was left out."
        "The file's inner structure is damaged, so Grix cannot find the workbook in it."
        "Part of the workbook does not fit the chosen format. Grix saved what fits; the rest was left out or made to fit."
        "The workbook is damaged: one of its parts cannot be read."
        "The workbook is incomplete: a part it needs is missing."
        "The workbook holds XML that Grix cannot read. It may be damaged."
        "This is an AppleWorks or ClarisWorks document that Grix cannot open. Grix opens AppleWorks 5 and 6 spreadsheets; word-processing, drawing, painting, database and presentation documents and older versions need AppleWorks."
        "This file is a picture, not a workbook. Grix shows pictures only as part of a workbook."
        "This file looks like a workbook, but Grix cannot read it. It may be damaged, or written by a version Grix does not support."
        "This file holds binary data, not text, and Grix does not know its format."
        "A folder with this name already exists."
        "Grix could not go on: memory ran short, or something it needed was missing or full."
        "Grix could not go on: one of its own checks failed."
    }
}

resource 'STR#' 10001 "System errors" purgeable {
    strings {
        "The disk is full."
        "The disk could not be found."
        "An input/output error occurred."
        "The file name is not valid."
        "The end of the file was reached unexpectedly."
        "The file could not be found."
        "The file or disk is locked."
        "The file is busy."
        "A file with this name already exists."
        "The file is already open for writing."
        "You do not have permission to open or change this file."
        "There is not enough memory."
        "The folder could not be found."
        "The operation was cancelled."
        "A resource could not be found."
        "The resource map of the file is damaged."
        "The name is too long for this disk."
        "The name leads to symbolic links that lead round in a loop, not to a file."
        "Grix cannot read or write text in this text encoding."
    }
}

# 'STR#' 1023: why a save failed, in words, for the error alert; ^1 stands for the folder's name.
# The last item follows the cause when the save was to replace a file.
resource 'STR#' 1023 "Save failures" {
    strings {
        "The file could not be saved because the disk is full. Make room on it, or save on another disk."
        "The file could not be saved because the folder \xD2^1\xD3 cannot be written to. Save it in another folder."
        "The file could not be saved because the folder \xD2^1\xD3 is on a disk that cannot be written to."
        "The file could not be saved because its name is too long for this disk. Choose a shorter name."
        "The file could not be saved because you do not have permission to replace it."
        "The file could not be saved."
        "The existing file of that name was left as it was."
    }
}

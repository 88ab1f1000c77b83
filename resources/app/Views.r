# What the sheet views show of objects they cannot draw: 'STR#' 711 names an
# object by its kind (item kind + 1), in "There is ... and Grix does not show
# it."; kinds are those of Excel's drawing objects. Item 256 (no object) is
# missing on purpose: "some unknown object" stands in for it.
resource 'STR#' 711 "Object kinds" {
    strings {
        "a group of objects"
        "a line"
        "a rectangle"
        "an oval"
        "an arc"
        "a chart"
        "a text box"
        "a button"
        "a picture"
        "a polygon"
        ""
        "a check box"
        "an option button"
        "an edit box"
        "a label"
        "a dialog frame"
        "a spinner"
        "a scroll bar"
        "a list box"
        "a group box"
        "a drop-down list"
        ""
        ""
        ""
        ""
        "a comment"
        ""
        ""
        ""
        ""
        "a drawing"
    }
}

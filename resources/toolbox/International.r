// International resources of the US-English system, in the Mac layout
// (field offsets in toolbox/text/IntlResources.h): 'itl0' numbers, dates
// and times; 'itl1' day and month names, extended form with abbreviations.

resource 'itl0' 0 {
    chars "."           // decimalPt
    chars ","           // thousSep
    chars ";"           // listSep
    chars "$" pad 2     // currSym1..currSym3
    int8 0xD0           // currFmt: leading and trailing zeros, symbol first, negatives in parentheses
    int8 0              // dateOrder: month, day, year
    int8 0              // shrtDateFmt: no leading zeros, no century (1/5/04)
    chars "/"           // dateSep
    int8 255            // timeCycle: 12 hours
    int8 0x60           // timeFmt: leading zeros in minutes and seconds
    chars " AM" pad 1   // mornStr
    chars " PM" pad 1   // eveStr
    chars ":"           // timeSep
    pad 8               // time1Suff..time8Suff
    int8 0              // metricSys
    int16 0x0001        // intl0Vers: region 0, version 1
}

resource 'itl1' 0 {
    pstring "Sunday" pad 9
    pstring "Monday" pad 9
    pstring "Tuesday" pad 8
    pstring "Wednesday" pad 6
    pstring "Thursday" pad 7
    pstring "Friday" pad 9
    pstring "Saturday" pad 7
    pstring "January" pad 8
    pstring "February" pad 7
    pstring "March" pad 10
    pstring "April" pad 10
    pstring "May" pad 12
    pstring "June" pad 11
    pstring "July" pad 11
    pstring "August" pad 9
    pstring "September" pad 6
    pstring "October" pad 8
    pstring "November" pad 7
    pstring "December" pad 7
    int8 0              // suppressDay
    int8 255            // lngDateFmt: month before day
    int8 0              // dayLeading0
    int8 3              // abbrLen
    pad 4               // st0, before the weekday
    chars ", " pad 2    // st1, after the weekday
    chars " " pad 3     // st2, after the month
    chars ", " pad 2    // st3, after the day
    pad 4               // st4, after the year
    int16 0x0001        // intl1Vers
    int16 0xA89F        // localRtn[0]: the extended form follows
    int16 1             // version
    int16 0             // format
    int16 0             // calendarCode: Gregorian
    int32 0 int32 0     // extra days table: none
    int32 0 int32 0     // extra months table: none
    int32 378 int32 30  // abbreviated days table
    int32 408 int32 50  // abbreviated months table
    int32 0 int32 0     // extra separators table: none
    int16 7
    pstring "Sun" pstring "Mon" pstring "Tue" pstring "Wed" pstring "Thu" pstring "Fri" pstring "Sat"
    int16 12
    pstring "Jan" pstring "Feb" pstring "Mar" pstring "Apr" pstring "May" pstring "Jun"
    pstring "Jul" pstring "Aug" pstring "Sep" pstring "Oct" pstring "Nov" pstring "Dec"
}

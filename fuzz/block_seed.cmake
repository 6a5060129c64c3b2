# A text file whose first line ends across the text reader's 4096-byte blocks: its CR is the
# first block's last byte and its LF the next block's first. KIND catalogue: a header, the
# banner and one entry in the first section; KIND screen_map: fifty rows.
string(REPEAT "A" 4095 text)
string(APPEND text "\r\n")
if(KIND STREQUAL "catalogue")
  string(APPEND text "Banner\r\n1\r\nTitle\r\nA.ART\r\nsum\r\nd1\r\nd2\r\nd3\r\n0\r\n0\r\n0\r\n")
else()
  string(REPEAT "..........AAAA..........BBBB..........CCCC..........DDDD.....................\r\n"
    49 rows)
  string(APPEND text "${rows}")
endif()
file(WRITE ${SEED} "${text}")

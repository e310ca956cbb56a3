# cmake -P MailtoMaintainer.cmake <dsp.ttl> <e-mail address>
# JUCE writes the maintainer's address into the bundle as a bare IRI, which hosts resolve against the bundle into a
# file path. Rewrites it as the mailto: IRI it stands for, and fails if the address is not there to rewrite.
set(turtleFile "${CMAKE_ARGV3}")
set(address "${CMAKE_ARGV4}")
file(READ "${turtleFile}" turtle)
string(REPLACE "foaf:mbox <${address}>" "foaf:mbox <mailto:${address}>" rewritten "${turtle}")
string(FIND "${rewritten}" "foaf:mbox <mailto:${address}>" found)
if(found EQUAL -1)
    message(FATAL_ERROR "${turtleFile} names no maintainer at ${address}")
endif()
file(WRITE "${turtleFile}" "${rewritten}")

/*
 * Serializes each path from PathArt::allPaths and writes them all into one C++ header, as inline
 * constexpr byte arrays named after each path in namespace VH::PathDatas. Exits with 1 on a wrong
 * argument count or a failed write.
 */
#include "PathArt.h"

#include <iostream>

// Writes the module's serialized path data from the artwork in PathArt.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: BrevanePathArtWriter <output header>\n";
        return 1;
    }

    juce::String text;
    text << "#pragma once\n\n"
         << "// Written by the PathArt tool from its artwork code: change the artwork there, not here.\n"
         << "// clang-format off\n\n"
         << "namespace VH::PathDatas\n{\n";

    for (const auto& [name, path] : PathArt::allPaths())
    {
        juce::MemoryOutputStream stream;
        path.writePathToStream (stream);

        const auto* bytes = static_cast<const juce::uint8*> (stream.getData());
        text << "inline constexpr unsigned char " << name << "[] = {";

        // Sixteen decimal bytes per line, each followed by a comma: byte 0 and byte 16 each begin
        // a new indented line.
        for (size_t i = 0; i < stream.getDataSize(); ++i)
            text << (i % 16 == 0 ? "\n    " : " ") << static_cast<int> (bytes[i]) << ",";

        text << "\n};\n\n";
    }

    text << "} // namespace VH::PathDatas\n// clang-format on\n";

    // A relative argument is resolved against the working directory.
    const juce::File output (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    // The whole file is replaced, so arrays for paths no longer listed disappear.
    if (! output.replaceWithText (text))
    {
        std::cerr << "cannot write " << output.getFullPathName() << "\n";
        return 1;
    }

    return 0;
}

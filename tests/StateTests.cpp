/*
 * Checks how the processor saves and restores its parameters as a block laid out as a 4-byte
 * magic, a 4-byte little-endian text length, the XML text and a trailing zero. The PluginState
 * fixture sets distinct raw values and snapshots every parameter's raw value into a map keyed by
 * ID. It then compares saves, restores and fresh instances against those snapshots. wrapXmlText
 * and paramsDocument build hand-made blocks in the same layout, so tests can feed documents with
 * odd roots, missing or non-finite values and unknown IDs, or with broken headers and texts, and
 * check that damaged input leaves every value as it was. The last test checks the XML guard
 * directly on raw texts.
 */
#include "support/ProcessorFixture.h"

namespace
{
// Builds a block in the saved layout around any text. The length is written as zero and patched
// once the text is in, since only then is it known: a 10-byte text gives 4 + 4 + 10 + 1 = 19
// bytes, and the field gets 19 - 9 = 10.
juce::MemoryBlock wrapXmlText (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt (0);
    out << xmlText;
    // The zero after the text is not counted by the length field.
    out.writeByte (0);
    out.flush();
    // swapIfBigEndian keeps the patched field little-endian, like the magic writeInt wrote,
    // whatever the machine's byte order.
    const auto length = juce::ByteOrder::swapIfBigEndian (static_cast<juce::uint32> (block.getSize() - 9));
    block.copyFrom (&length, 4, 4);
    return block;
}

// Same XML declaration, single space and root form as the processor's own output, so only the root
// name and children vary.
juce::String paramsDocument (const juce::String& root, const juce::String& children)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <" + root + ">" + children + "</" + root + ">";
}
} // namespace

class PluginState : public ProcessorFixture
{
protected:
    /** Distinct non-default values for every parameter. */
    void setDistinctValues()
    {
        // The values differ from the defaults the document-rule test expects for y, rvrb and damp
        // (0.5, 0.5, 0.0), so a value left untouched can be told apart from one reset.
        setRaw ("x", 0.125f);
        setRaw ("y", 0.875f);
        setRaw ("rvrb", 0.25f);
        setRaw ("damp", 0.375f);
        setRaw ("clean", 0.625f);
        setRaw ("size", 0.75f);
        setRaw ("reverbMode", 2.0f);
        setRaw ("mix", 0.5f);
        setRaw ("output", -0.5f);
        setRaw ("bypassAll", 1.0f);
        setRaw ("dream", 1.0f);
    }

    // The map keyed by ID makes comparisons independent of parameter order. Each parameter is cast
    // to RangedAudioParameter so that its paramID can be read.
    static std::map<juce::String, float> valuesOf (BrevaneAudioProcessor& instance)
    {
        std::map<juce::String, float> values;
        for (auto* parameter : instance.getParameters())
        {
            const auto& id = static_cast<juce::RangedAudioParameter*> (parameter)->paramID;
            values[id] = instance.parameters.getRawParameterValue (id)->load();
        }
        return values;
    }

    std::map<juce::String, float> snapshot() { return valuesOf (processor); }

    /** What another, fresh instance holds once it has restored the block. */
    static std::map<juce::String, float> restoredInAFreshInstance (const juce::MemoryBlock& block)
    {
        // A separate instance, so a restore that silently did nothing cannot pass by leaving the
        // saved values in place.
        BrevaneAudioProcessor other;
        other.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        return valuesOf (other);
    }

    void restore (const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    juce::MemoryBlock save()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }
};

TEST_F (PluginState, BlockIsJuceBinaryXmlWithEveryParametersValue)
{
    const auto block = save();
    const auto* bytes = static_cast<const char*> (block.getData());

    // The 8 header bytes and the trailing zero must be present before any of them is read.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::String (bytes, 4), "VC2!");
    // The length counts only the text: the total size less 8 header bytes and the zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (bytes + 8, static_cast<int> (block.getSize() - 9));
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Params>")) << text;
    // The whole document is written on a single line.
    EXPECT_FALSE (text.containsChar ('\n'));

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    // There is one PARAM element for each entry of parameterTable, and each must carry a value.
    EXPECT_EQ (xml->getNumChildElements(), std::ssize (parameterTable));
    for (const auto* element : xml->getChildIterator())
    {
        EXPECT_EQ (element->getTagName(), "PARAM");
        EXPECT_TRUE (element->hasAttribute ("value")) << element->getStringAttribute ("id");
    }
}

TEST_F (PluginState, RoundTripIntoAFreshInstance)
{
    setDistinctValues();
    const auto saved = snapshot();
    // Comparing whole maps means every parameter comes back exactly, not only those that were set.
    EXPECT_EQ (restoredInAFreshInstance (save()), saved);
}

TEST_F (PluginState, DocumentRulesForRootIdsAndValues)
{
    setDistinctValues();

    // The lowercase root is still read, as x taking 0.9 shows. Elements without a value, or with a
    // non-finite one, fall back to the defaults checked below, and the unknown ID changes nothing.
    restore (wrapXmlText (paramsDocument ("params",
                                          "<PARAM id=\"x\" value=\"0.9\"/>"
                                          "<PARAM id=\"y\"/>"                    // no value: default
                                          "<PARAM id=\"rvrb\" value=\"nan\"/>"   // not finite: default
                                          "<PARAM id=\"damp\" value=\"-inf\"/>"  // not finite: default
                                          "<PARAM id=\"wobble\" value=\"0.1\"/>" // unknown: ignored
                                          "<PARAM id=\"reverbMode\" value=\"1\"/>")));

    // The parsed 0.9 is compared with a float tolerance, while the defaults are compared exactly.
    EXPECT_FLOAT_EQ (raw ("x"), 0.9f);
    EXPECT_EQ (raw ("y"), 0.5f);
    EXPECT_EQ (raw ("rvrb"), 0.5f);
    EXPECT_EQ (raw ("damp"), 0.0f);
    EXPECT_EQ (raw ("reverbMode"), 1.0f);

    // Parameters the document does not mention keep their values...
    EXPECT_EQ (raw ("clean"), 0.625f);
    EXPECT_EQ (raw ("size"), 0.75f);
    EXPECT_EQ (raw ("output"), -0.5f);
    EXPECT_EQ (raw ("dream"), 1.0f);

    // ...and survive the next save and restore, so nothing is lost on the way.
    const auto before = snapshot();
    const auto block = save();
    EXPECT_EQ (restoredInAFreshInstance (block), before);

    // Reads the saved text back, skipping the 8-byte header and the trailing zero. The saved root
    // is Params even though the restored one was params, and every parameter, mentioned or not, is
    // written with a value.
    const auto xml = juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8,
                                                             static_cast<int> (block.getSize() - 9)));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "Params");
    EXPECT_EQ (xml->getNumChildElements(), std::ssize (parameterTable));
    for (const auto* element : xml->getChildIterator())
        EXPECT_TRUE (element->hasAttribute ("value")) << element->getStringAttribute ("id");
}

TEST_F (PluginState, BlockWithoutItsTrailingZeroIsStillRead)
{
    auto block = wrapXmlText (paramsDocument ("Params", "<PARAM id=\"size\" value=\"0.2\"/>"));
    // Dropping the zero leaves the length field equal to the bytes that remain after the header,
    // so the text is still complete and must restore.
    block.setSize (block.getSize() - 1);

    restore (block);
    EXPECT_FLOAT_EQ (raw ("size"), 0.2f);
}

TEST_F (PluginState, MalformedBlocksChangeNothing)
{
    setDistinctValues();
    const auto before = snapshot();

    const auto valid =
        wrapXmlText (paramsDocument ("Params", "<PARAM id=\"x\" value=\"0.3\"/><PARAM id=\"mix\" value=\"0.1\"/>"));

    std::vector<juce::MemoryBlock> corpus;

    // Truncated anywhere, the length field still promising the whole text.
    for (size_t size = 0; size + 1 < valid.getSize(); ++size)
        corpus.emplace_back (valid.getData(), size);

    // Copies the given values, in the machine's byte order, over the valid block's magic and
    // length and leaves its text intact.
    const auto withHeader = [&valid] (juce::uint32 magic, juce::uint32 length)
    {
        auto block = valid;
        block.copyFrom (&magic, 0, 4);
        block.copyFrom (&length, 4, 4);
        return block;
    };
    const auto validLength = static_cast<juce::uint32> (valid.getSize() - 9);
    corpus.push_back (withHeader (0x21324357, validLength));      // wrong magic
    corpus.push_back (withHeader (0x56433221, validLength));      // magic in the wrong byte order
    corpus.push_back (withHeader (0x21324356, 0));                // length 0
    corpus.push_back (withHeader (0x21324356, 0xfffffff0u));      // negative length
    corpus.push_back (withHeader (0x21324356, validLength + 40)); // longer than the data, text complete
    corpus.push_back (wrapXmlText ("this is not xml"));
    corpus.push_back (wrapXmlText (paramsDocument ("Settings", "<PARAM id=\"x\" value=\"0.3\"/>")));
    corpus.push_back (wrapXmlText (""));

    // Texts JUCE's parser cannot take. Not UTF-8, where it would step past the end: bytes 0xff each promise three
    // more.
    for (const auto* damaged : { "<?xml version=\"1.0\"?> <Params><PARAM id=\"x\" value=\"0.3\"/>"
                                 "<Note text=\"\xff\xff\xff\xff\"/></Params>",
                                 "<?xml version=\"1.0\" enco value=\"\xff\xff\xff\"?> <Params/>\xff",
                                 // A processing instruction and then text inside an element: JUCE's parser never
                                 // returns from it.
                                 "<?xml version=\"1.0\"?> <Params><PARAM id=\"x\" value=\"0.3\"/><?pi?>text</Params>" })
    {
        // Each text is written with its true length and a trailing zero, so only the text itself
        // is at fault.
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt (static_cast<int> (std::strlen (damaged)));
        out.write (damaged, std::strlen (damaged));
        out.writeByte (0);
        corpus.push_back (out.getMemoryBlock());
    }

    // ASSERT stops at the first block that changes anything, and the message identifies that block
    // by its size.
    for (const auto& block : corpus)
    {
        restore (block);
        ASSERT_EQ (snapshot(), before) << "block of " << block.getSize() << " bytes";
    }

    // A null pointer with a nonzero size must also leave every value alone.
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (snapshot(), before);
}

// Feeds texts straight to the guard, each with a length that excludes any terminating zero.
// Readable cases include JUCE's own form, a byte order mark, UTF-8 and character references.
// Refused cases include processing instructions in odd places, invalid or cut-off UTF-8, broken or
// overlong references, entity declarations, comments and CDATA.
TEST (XmlGuard, TakesWhatJuceWritesAndRefusesWhatItsParserCannotRead)
{
    struct Case
    {
        const char* text;
        bool readable;
    };

    const Case cases[] = {
        { "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Params><PARAM id=\"x\" value=\"0.5\"/></Params>", true },
        { "\xef\xbb\xbf  <?xml version=\"1.0\"?>\n<PROPERTIES/>", true },
        { "<Params>caf\xc3\xa9</Params>", true },
        { "", true },
        { "<?xml version=\"1.0\"?> <Params><?pi?>text</Params>", false },
        { "<?pi?><Params/>", false },
        { "<Params/><?xml version=\"1.0\"?>", false },
        { "<Params>\xff</Params>", false },
        { "<Params>\xc3</Params>", false },
        { "<Params a=\"&#x41;&#65;&amp;\">&#x3c;&#x1f600;</Params>", true },
        // A reference cut off by the end: the parser would step over the terminating zero.
        { "<Params><PARAM id=\"y\"/> >&#x3", false },
        { "<Params a=\"&#x", false },
        { "<!DOCTYPE Params [<!ENTITY e \"<a>&#x3\">]><Params>&e;</Params>", false },
        { "<Params a=\"&F#830;\"/>", false },
        { "<Params a=\"&#;&#x;\"/>", false },
        { "<Params a=\"&#12345678901;\"/>", false },
        { "<Params><!-- a comment --></Params>", false },
        { "<Params><![CDATA[text]]></Params>", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (VH::isXmlJuceCanRead (c.text, static_cast<int> (std::strlen (c.text))), c.readable) << c.text;

    // Only up to the first zero byte counts, as for a juce::String.
    const char afterZero[] = "<Params/>\0<?pi?>\xff";
    // Subtracting one from sizeof drops only the array's own terminator, so the length reaches
    // past the embedded zero, yet only "<Params/>" is judged.
    EXPECT_TRUE (VH::isXmlJuceCanRead (afterZero, static_cast<int> (sizeof (afterZero) - 1)));
}

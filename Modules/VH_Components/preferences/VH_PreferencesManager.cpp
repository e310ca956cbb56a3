namespace VH
{
namespace
{
    bool isWholeNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();
        const auto digits = trimmed.startsWithChar ('-') ? trimmed.substring (1) : trimmed;

        // Nine digits always fit in an int.
        return digits.isNotEmpty() && digits.length() <= 9 && digits.containsOnly ("0123456789");
    }
} // namespace

PreferencesManager::PreferencesManager (const juce::String& applicationName)
{
    juce::PropertiesFile::Options fileOptions;
    fileOptions.applicationName = applicationName;
    fileOptions.filenameSuffix = ".preferences";
    fileOptions.folderName = "Varnhold";
    fileOptions.osxLibrarySubFolder = "Application Support";
    fileOptions.commonToAllUsers = true;
    fileOptions.ignoreCaseOfKeyNames = true;
    fileOptions.doNotSave = false;
    fileOptions.millisecondsBeforeSaving = 0;
    fileOptions.storageFormat = juce::PropertiesFile::storeAsXML;
    setStorageParameters (fileOptions);

    // A file JUCE's XML parser would read past or never finish is never handed to it. It would read as empty and
    // be replaced by the next write; it is removed now instead.
    auto userOptions = fileOptions;
    userOptions.commonToAllUsers = false;
    const auto file = userOptions.getDefaultFile();
    juce::MemoryBlock bytes;

    if (file.existsAsFile() && file.loadFileAsData (bytes)
        && ! isXmlJuceCanRead (static_cast<const char*> (bytes.getData()), static_cast<int> (bytes.getSize())))
        file.deleteFile();

    // JUCE parses every value again when it saves the file, in case the value holds XML; one its parser cannot
    // read is dropped now. Removed from the set itself, since a removal through the file would save at once.
    auto& values = getUserSettings()->getAllProperties();

    for (auto index = values.size(); --index >= 0;)
        if (const auto value = values.getAllValues()[index];
            ! isXmlJuceCanRead (value.toRawUTF8(), static_cast<int> (value.getNumBytesAsUTF8())))
            values.remove (index);
}

int PreferencesManager::read (const IntPreference& preference)
{
    const auto text = getUserSettings()->getValue (preference.key);
    return isWholeNumber (text) ? text.getIntValue() : preference.fallback;
}

int PreferencesManager::readChoice (const IntPreference& preference, int numChoices)
{
    const auto choice = read (preference);
    return choice >= 1 && choice <= numChoices ? choice : preference.fallback;
}

juce::Colour PreferencesManager::read (const ColourPreference& preference)
{
    return juce::Colour::fromString (getUserSettings()->getValue (preference.key, preference.fallback.toString()));
}

void PreferencesManager::write (const IntPreference& preference, int value) { store (preference.key, value); }

void PreferencesManager::write (const ColourPreference& preference, juce::Colour colour)
{
    store (preference.key, colour.toString());
}

void PreferencesManager::store (const char* key, const juce::var& value)
{
    getUserSettings()->setValue (key, value);
    saveIfNeeded();
}
} // namespace VH

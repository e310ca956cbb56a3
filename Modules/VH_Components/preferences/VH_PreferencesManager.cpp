namespace VH
{
PreferencesManager::PreferencesManager()
{
    juce::PropertiesFile::Options fileOptions;
    fileOptions.applicationName = "Brevane";
    fileOptions.filenameSuffix = ".preferences";
    fileOptions.folderName = "Varnhold";
    fileOptions.osxLibrarySubFolder = "Application Support";
    fileOptions.commonToAllUsers = true;
    fileOptions.ignoreCaseOfKeyNames = true;
    fileOptions.doNotSave = false;
    fileOptions.millisecondsBeforeSaving = 0;
    fileOptions.storageFormat = juce::PropertiesFile::storeAsXML;
    setStorageParameters (fileOptions);
}
} // namespace VH

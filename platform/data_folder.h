#pragma once
// The user's own data folder of an installed program: both programs work
// relative to a Files folder, which for an installed program lives in the
// user's home, not under /usr. Shared by Ballastra and Mendabase.
#include <QString>
#include <QStringList>

// Makes <folder>/Files and copies into it every shipped file (templates,
// sample aircraft, station names, help topics) that it does not hold yet; a
// file already there, above all the user's database, is never replaced.
// Without shipped files (empty) the folder is used as it is. Empty on
// success, else a message that names the folder and the cause.
QString PrepareDataFolder(const QString& shippedFiles, const QString& folder);

// The folder given with "--data-folder <folder>" or "--data-folder=<folder>"
// (empty when not given).
QString DataFolderArgument(const QStringList& arguments);
// The shipped files for the programs in programFolder: the Files folder
// beside them (the build's run folder), else <prefix>/share/ballastra/Files
// beside <prefix>/lib/ballastra (the installed package); empty when neither
// holds the template database.
QString ShippedFilesFolder(const QString& programFolder);

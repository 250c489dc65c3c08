#include "panel/main_icon.h"

#include <QDir>

QIcon LoadMainIcon() {
  // Every size the build puts into the resource, so the list of sizes lives only in the build.
  const QDir icons(QStringLiteral(":/icons"));
  QIcon icon;
  for (const QString& file : icons.entryList(QDir::Files)) icon.addFile(icons.filePath(file));
  return icon;
}

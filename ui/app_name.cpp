/*
 * Takes the running executable's path from Qt and cuts its file name at the last dot.
 */
#include "ui/app_name.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ApplicationNameFromPath(const QString& executablePath) {
  return QFileInfo(executablePath).completeBaseName();
}

QString ApplicationName() { return ApplicationNameFromPath(QCoreApplication::applicationFilePath()); }

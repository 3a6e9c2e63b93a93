#pragma once
#include <QString>

// What a message quotes of something it did not choose (an argument, a path,
// a name read from a file): never all of it, since it may be megabytes, only
// its first 80 characters, and never a character a terminal would act on
// (control and format characters, line separators, undecodable bytes) but a
// "?" in its place. A longer text says how long it was.
QString citar(const QString &texto);

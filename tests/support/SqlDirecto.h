#pragma once

class QString;

// Runs a statement on a data file past the engine layer (what its dialect does not carry, such as
// a trigger that makes one write fail), on a connection of its own; a failure fails the test.
void SqlDirecto(const QString& ruta, const QString& sql);

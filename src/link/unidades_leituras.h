#pragma once
#include <QString>

// A reading's column title in the readings log: its key, and its unit in
// brackets when it has one ("nox (ppm)", "tempMotor (°C)", "statusequip").
QString tituloColunaLeitura(const QString &chave);

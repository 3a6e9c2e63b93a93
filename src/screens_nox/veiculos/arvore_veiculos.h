#pragma once
// The vehicles by category, as the vehicle choosers walk them. The
// enumeration's tree carries each vehicle as the leaf's value (its
// VeiculoEnum index) under fixed "Leve"/"Pesado"; the text tree names its
// categories in the current language, its leaves carry nothing (the path is
// the answer) and "Iveco Leve" is a leaf of its own.
#include "ui/arvore_seletor.h"

ArvoreSeletor arvoreVeiculosEnum();
ArvoreSeletor arvoreVeiculosTexto();

#pragma once
// The vehicles by category, as the vehicle choosers walk them; both name
// their categories in the current language. The enumeration's tree carries
// each vehicle as the leaf's value (its VeiculoEnum index); the text tree's
// leaves carry nothing (the path is the answer) and "Iveco Leve" is a leaf of
// its own.
#include "ui/arvore_seletor.h"

ArvoreSeletor arvoreVeiculosEnum();
ArvoreSeletor arvoreVeiculosTexto();

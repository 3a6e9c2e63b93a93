#pragma once
// A language for one test: its catalogue (and the toolkit's translation)
// loaded on creation and forgotten at the end, so the next test starts as a
// program that asked for none.
#include "comum/all_texts.h"

#include <QString>

class IdiomaTeste {
public:
    explicit IdiomaTeste(const QString &codigo) { AllTexts::setLanguage(codigo); }
    ~IdiomaTeste() { AllTexts::descarregar(); }
    IdiomaTeste(const IdiomaTeste &) = delete;
    IdiomaTeste &operator=(const IdiomaTeste &) = delete;
};

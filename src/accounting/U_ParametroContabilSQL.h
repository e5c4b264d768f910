#pragma once

// What the accounting-parameter classes share: the formatted account columns of their child
// queries, their captions and the columns that describe an entry kind.

#include <QString>
#include <initializer_list>
#include <utility>

class TClasseNegocio;
class TClasseNegocioFilho;
class TField;

namespace ParametroContabilSQL {

// The account whose code is in A.<Coluna>, written with the mask of the row's year, as the
// column Nome; null when the code is null or names no account of the taxpayer's chart.
QString ContaFormatada(const QString& Coluna, const QString& Nome);

// The caption of NomeCampo (any case) in the table; empty when it is not listed.
QString Descricao(std::initializer_list<std::pair<const char*, const char*>> Tabela,
                  const QString& NomeCampo);

// Whether the column is one of the five that describe an entry kind (entry-text code and text,
// debit and credit account, analytic/synthetic flag).
bool ColunaDeTipo(const QString& NomeCampo);

// The child takes the header's taxpayer, accounting year and tenant; nothing when Pai is not
// an accounting-parameter header.
void CopiarChave(TClasseNegocioFilho* Filho, TClasseNegocio* Pai);

// Shows the field when Mostrar is true, hides it otherwise (nothing for a null field).
void Mostrar(TField* Campo, bool Mostrar);

}  // namespace ParametroContabilSQL

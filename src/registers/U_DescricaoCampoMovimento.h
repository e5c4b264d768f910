#pragma once

#include <QString>
#include <functional>

// The captions of the fiscal-document movement columns that register windows show (a product's
// last entries and exits). The documents area, which knows them, sets the provider; until it
// does, the window's own base captions stand.
namespace DescricaoCampoMovimento {

using TDescricao = std::function<QString(const QString& NomeCampo)>;

// Sets (or, with an empty function, removes) the provider.
void Registrar(TDescricao Descricao);
bool Registrada();
// The provider's caption of the column; Padrao's when there is no provider.
QString Descricao(const QString& NomeCampo, const TDescricao& Padrao);

}  // namespace DescricaoCampoMovimento

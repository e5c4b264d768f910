#pragma once

#include <QString>

#include "U_TiposBasicos.h"

// What the ICMS and the IPI adjustment entries share: an entry of a taxpayer's establishment,
// one adjustment code and a date, listed by taxpayer and logged tenant.
namespace AjusteApuracao {

// Refuses an entry without taxpayer, establishment, code (in the column `ColunaCodigo`) or
// date, with the register's messages, each naming its column so that the window puts the
// keyboard in its field.
void ValidarChave(const QString& Contribuinte, const QString& Estabelecimento,
                  const QString& CodigoAjuste, const TDateTime& DataAjuste,
                  const QString& ColunaCodigo);

// Caption of one of the entry's columns (`CampoCodigo` names its code column); empty when the
// column is not the entry's own.
QString DescricaoCampo(const QString& NomeCampo, QLatin1String CampoCodigo);

// The register's list: every entry of the taxpayer in the logged tenant.
QString SQLLista(const QString& Tabela, const QString& Contribuinte);

}  // namespace AjusteApuracao

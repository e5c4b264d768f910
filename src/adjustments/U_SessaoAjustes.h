#pragma once

#include <QString>

#include "U_DM_Dados.h"

// The logged taxpayer and tenant the adjustment registers work for (empty without a login, as
// in the job runner).
namespace SessaoAjustes {

inline QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

inline QString LicencaLogada() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

}  // namespace SessaoAjustes

#pragma once

#include <QString>

#include "U_DM_Dados.h"

namespace JanelasContabil {

// The taxpayer of the login record; empty without the data module.
inline QString ContribuinteLogado() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.cod_contribuinte : QString();
}

}  // namespace JanelasContabil

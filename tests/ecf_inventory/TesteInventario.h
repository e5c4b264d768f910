#pragma once

// What the inventory tests share: the taxpayer's establishment, units and products the positions
// point at, a position that passes every check, and the cleaning of the inventory tables.

#include <QDate>
#include <QString>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "U_ClasseNegocio.h"
#include "U_Inventario.h"

namespace TesteInventario {

using TesteRegistros::kContribuinte;
using TesteRegistros::kLicenca;

inline const QString kEstabelecimento = QStringLiteral("11222333000262");

// Taxpayers, the establishment (and the taxpayer's own), units UN and CX, products P1, P2 and
// P3 of activity type 0 with NCMs, each under the logged tenant.
inline QString SQLCadastros() {
    return TesteRegistros::SQLContribuintes() +
           QStringLiteral(
               ";INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2'), ('%1', 'CX', 'Caixa', '%2') "
               "ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "nom_estabelecimento, flg_perfil, cod_fmunicipio, cnpj_licenca) VALUES ('%1', "
               "'%1', 'Matriz', 'A', 3550308, '%2'), ('%1', '%3', 'Filial', 'A', 3550308, '%2') "
               "ON CONFLICT (cod_fcontribuinte, cod_festabelecimento) DO UPDATE SET "
               "cod_fmunicipio = 3550308, nom_estabelecimento = excluded.nom_estabelecimento;"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
               "des_produto, und_produto, cod_fsistema, cnpj_licenca) VALUES "
               "('%1', 'P1', 0, 'Parafuso', 'UN', 'LEDRAVON01', '%2'), "
               "('%1', 'P2', 0, 'Porca', 'UN', 'LEDRAVON01', '%2'), "
               "('%1', 'P3', 0, 'Arruela', 'CX', 'LEDRAVON01', '%2') ON CONFLICT DO NOTHING")
               .arg(kContribuinte, kLicenca, kEstabelecimento);
}

inline QString SQLLimpar() {
    return QStringLiteral(
        "DELETE FROM tab_finventario_complemento; DELETE FROM tab_finventario; "
        "DELETE FROM tab_fescrita_fiscal");
}

// A position of P1 at the establishment that passes every check.
inline TNegocioPtr<TInventario> Posicao(TConexaoServidor* c, const QDate& data,
                                        const QString& produto = QStringLiteral("P1")) {
    auto o = TClasseNegocio::Novo<TInventario>(c);
    // Each write in a transaction of its own, as the register window writes.
    o->SetFlgControlaTransacao(true);
    o->Setcnpj_licenca(kLicenca);
    o->cod_fcontribuinte = kContribuinte;
    o->cod_festabelecimento = kEstabelecimento;
    o->cod_fproduto = produto;
    o->cod_ftipo_ativ_item = 0;
    o->dt_inv = data;
    o->und_inv = QStringLiteral("UN");
    o->qtd_und_inv = 1;
    o->qtd_inv = 4;
    o->vl_item = 10;
    o->vl_und = 2.5;
    o->ind_prop = QStringLiteral("0");
    o->mot_inv = QStringLiteral("01");
    o->cod_fsistema = QStringLiteral("LEDRAVON01");
    return o;
}

}  // namespace TesteInventario

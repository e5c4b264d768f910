#pragma once

// What the EFD writer suites share: a line sink that keeps the lines in memory, the program
// opened on the test database and logged in, and the state a block writer runs with.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>

#include "ProgramaBanco.h"
#include "U_BlocoSPEDEscrita.h"
#include "U_DM_Dados.h"
#include "U_SaidaSPED.h"

class TSaidaListaTeste : public TSaidaSPED {
  public:
    QStringList Linhas;
    void GravarLinhaSPED(const QString& Linha) override { Linhas << Linha; }
};

class TesteEscritaEfd : public ::testing::Test {
  protected:
    void Entrar(const QString& licenca, const QString& esquema = QString()) {
        // One data module at a time: the earlier program goes first.
        programa_.reset();
        programa_ = std::make_unique<TProgramaBanco>();
        ASSERT_TRUE(programa_->AbrirDataModule(esquema));
        programa_->Logar(licenca, licenca, QStringLiteral("TESTE"));
        c_ = DM_Dados->ConexaoServidor();
    }

    // Runs the writer over the sink and the list with the state given.
    void Executar(TBlocoSPEDEscrita& escritor) {
        escritor.Saida = &saida_;
        escritor.Lista9900 = &lista9900_;
        escritor.Processar();
    }

    static std::string Texto(const QStringList& linhas) {
        return linhas.join(QLatin1Char('\n')).toStdString();
    }

    std::unique_ptr<TProgramaBanco> programa_;
    TConexaoServidor* c_ = nullptr;
    TSaidaListaTeste saida_;
    QStringList lista9900_;
};

namespace EscritaEfdTeste {

// A taxpayer (its own establishment) with units and products P1, P2 and inventories:
// - 31/12/2023 reason "01": P1 (a complement text with typographic characters) and P2;
// - 31/12/2023 reason "02": P1 with ICMS under CSTs 000 and 060, P2 without;
// - 30/06/2023 reason "01": 70 positions Q1..Q70 of 9,999,999,999,999.99 each.
inline QString Inventario(const QString& contribuinte) {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte', '%1');"
               "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
               "cnpj_licenca) VALUES ('%1', '%1', '%1');"
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%1'), ('%1', 'KG', 'Quilo', '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'P1', 'Parafuso', "
               "'UN', 0, '%1'), ('%1', 'P2', 'Arame', 'KG', 0, '%1');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) SELECT '%1', 'Q' || g, 'Item', "
               "'UN', 0, '%1' FROM generate_series(1, 70) g;"
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
               "qtd_inv, vl_und, vl_item, ind_prop, cod_fparticipante, txt_compl, cod_cta, "
               "cnpj_licenca) VALUES "
               "('%1', '%1', 'P1', 0, '2023-12-31', '01', 'UN', 1, 10, 10, 100, '0', null, "
               "'\u201CA\u00E7\u00E3o\u201D \u2013 \u201CCia\u201D \u2026', 'CTA-1', '%1'),"
               "('%1', '%1', 'P2', 0, '2023-12-31', '01', 'KG', 2, 1.5, 2.25, 6.75, '0', null, "
               "null, null, '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '02', 'UN', 1, 4, 10, 40, '0', null, null, "
               "'CTA-1', '%1'),"
               "('%1', '%1', 'P2', 0, '2023-12-31', '02', 'KG', 1, 1, 3, 3, '0', null, null, "
               "'CTA-2', '%1');"
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
               "qtd_inv, vl_und, vl_item, ind_prop, cod_cta, cnpj_licenca) SELECT '%1', '%1', "
               "'Q' || g, 0, '2023-06-30', '01', 'UN', 1, 1, 1, 9999999999999.99, '0', 'CTA', "
               "'%1' FROM generate_series(1, 70) g;"
               "INSERT INTO tab_finventario_complemento (cod_fcontribuinte, "
               "cod_festabelecimento, cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, "
               "ind_prop, flg_orig_cred, cod_fcst_icms, val_bc_icms, val_icms, cnpj_licenca) "
               "VALUES "
               "('%1', '%1', 'P1', 0, '2023-12-31', '02', '0', '0', '000', 40, 7.2, '%1'),"
               "('%1', '%1', 'P1', 0, '2023-12-31', '02', '0', '0', '060', 0, 0, '%1');")
        .arg(contribuinte);
}

}  // namespace EscritaEfdTeste

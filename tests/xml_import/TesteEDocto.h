#pragma once

// What the tests of the staged documents share: a taxpayer with an establishment, a supplier,
// a unit and a product, a staged document made the way the XML import makes it, and helpers to
// fill child rows and read stored values.

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteXml.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscal.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

namespace TesteEDocto {

inline const QString kLicenca = QStringLiteral("31222333000181");
inline const QString kContribuinte = QStringLiteral("31222333000181");
inline const QString kEstab = QStringLiteral("31222333000262");
inline const QString kFornecedor = QStringLiteral("45111222000133");
inline const QString kSistemaXml = QStringLiteral("VOLMERIK  ");

// The message of a write's failure: an alert's detail, otherwise its text; empty on success.
template <class F>
QString Falha(F&& Acao) {
    try {
        Acao();
    } catch (const EVorstalAlert& e) {
        return e.Message2.isEmpty() ? e.Message : e.Message2;
    } catch (const EVorstalException& e) {
        return e.Message;
    }
    return QString();
}

class Staging : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        Executar(QStringLiteral(
                     "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                     "cnpj_licenca) VALUES ('%1', 'Staging', '%2') ON CONFLICT DO NOTHING;"
                     "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                     "VALUES ('%1', '%3') ON CONFLICT DO NOTHING;"
                     "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                     "nom_participante, cod_fmunicipio, cnpj_licenca) VALUES ('%1', '%4', "
                     "'Fornecedor', 3550308, '%2') ON CONFLICT DO NOTHING;"
                     "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                     "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2') ON CONFLICT DO NOTHING;"
                     "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                     "und_produto, cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cnpj_licenca) VALUES "
                     "('%1', 'PRD1', 'Parafuso', 'UN', 0, '77000000', 0, '%2'), ('%1', 'SRV1', "
                     "'Frete', 'UN', 9, '77000000', 0, '%2') ON CONFLICT DO NOTHING")
                     .arg(kContribuinte, kLicenca, kEstab, kFornecedor));
    }
    void TearDown() override {
        Limpar();
        c_.reset();
    }
    void Limpar() {
        Executar(QStringLiteral(
                     "DELETE FROM tab_edocto_ex_cte_nfe; DELETE FROM tab_edocto_fiscal_aj_icms;"
                     "DELETE FROM tab_edocto_fiscal_inf_compl; DELETE FROM tab_edocto_fiscal_imp;"
                     "DELETE FROM tab_edocto_fiscal_proc_ref; DELETE FROM tab_edocto_fiscal_item;"
                     "DELETE FROM tab_edocto_fiscal; DELETE FROM tab_fescrita_fiscal;"
                     "DELETE FROM tab_fcredencial_produto WHERE cod_fcontribuinte = '%1';"
                     "DELETE FROM tab_fgtin WHERE cod_fcontribuinte = '%1';"
                     "DELETE FROM tab_fproduto WHERE cod_fcontribuinte = '%1' AND cod_fproduto "
                     "NOT IN ('PRD1', 'SRV1');"
                     "DELETE FROM tab_funidade WHERE cod_fcontribuinte = '%1' AND cod_funidade "
                     "<> 'UN'")
                     .arg(kContribuinte));
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    int Contar(const QString& tabela, const QString& condicao = QStringLiteral("true")) {
        return Valor(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao))
            .toInt();
    }

    // A staged document of the kind (an NF-e of model 55, a CT-e of model 57) from the supplier,
    // dated 15/03/2024, numbered from the sequence, saved in integration mode unless told.
    TNegocioPtr<TEDoctoFiscal> Documento(const QString& Tipo, bool Integracao = true) {
        auto d = TClasseNegocio::Novo<TEDoctoFiscal>(c_.get());
        d->SetFlgIntegracao(Integracao);
        d->Setcnpj_licenca(kLicenca);
        d->cod_fcontribuinte = kContribuinte;
        d->cod_festabelecimento = kEstab;
        d->Setflg_docto_fiscal(Tipo);
        d->cod_fparticipante = kFornecedor;
        d->cod_fsistema = kSistemaXml;
        d->cod_edocto_fiscal = d->PegarProximoSequencial();
        d->chv_escrita = 202403;
        d->flg_emitente = QStringLiteral("1");
        d->cod_fmodelo = Tipo == QLatin1String("6") ? QStringLiteral("57") : QStringLiteral("55");
        d->cod_fsituacao = QStringLiteral("00");
        d->num_serie = QStringLiteral("1");
        d->num_docto_fiscal = 5000 + d->cod_edocto_fiscal;
        d->dta_docto_fiscal = TDateTime::FromQDate(QDate(2024, 3, 15));
        d->dta_ent_sai_exec_serv = TDateTime::FromQDate(QDate(2024, 3, 16));
        d->flg_pagto = QStringLiteral("0");
        d->flg_ind_fret = QStringLiteral("0");
        const QString corpo = QStringLiteral("3524034511122200013355001") +
                              QString::number(d->num_docto_fiscal).rightJustified(9, u'0') +
                              QStringLiteral("100000001");
        d->chv_nfe = corpo + FuncoesBasicas::Modulo11(corpo);
        return d;
    }
    // A new row of the list, filled with the pairs (column, value), posted.
    static void Linha(TListaFilhos* Lista, const QList<std::pair<const char*, QVariant>>& Valores) {
        Lista->IncluirFilho();
        TClientDataSet* ds = Lista->DataSetControle();
        for (const auto& [campo, valor] : Valores)
            ds->FieldByName(QLatin1String(campo))->SetValue(valor);
        ds->Post();
    }
    // A goods item of PRD1 as the XML import fills it (CFOP 1102, CSTs 000/50/50), with the
    // amounts given.
    static void Item(TEDoctoFiscal& d, qint64 Numero,
                     const QList<std::pair<const char*, QVariant>>& Valores) {
        QList<std::pair<const char*, QVariant>> v = {{"COD_EDOCTO_FISCAL_ITEM", Numero},
                                                     {"FLG_DOCTO_FISCAL", d.flg_docto_fiscal()},
                                                     {"COD_FPRODUTO", QStringLiteral("PRD1")},
                                                     {"COD_FTIPO_ATIV_ITEM", 0},
                                                     {"QTD_ITEM", 1.0},
                                                     {"UND_ITEM", QStringLiteral("UN")},
                                                     {"COD_FCST_ICMS", QStringLiteral("000")},
                                                     {"COD_FCFOP", 1102},
                                                     {"COD_FCST_PIS", 50},
                                                     {"COD_FCST_COFINS", 50},
                                                     {"COD_FNCM", QStringLiteral("77000000")},
                                                     {"COD_FTIPI", 0}};
        v += Valores;
        Linha(d.ListaEDoctoFiscalItem(), v);
    }

    std::unique_ptr<TConexaoServidor> c_;
};

}  // namespace TesteEDocto

#pragma once

// What the tests of the other documents share: a taxpayer of the logged tenant with two
// establishments, a participant and a product, a document of each kind made the way the window
// makes it (15/03/2024, value 100.00) with one item that agrees with it, and the cleaning of
// the four tables and of the bookkeeping periods.

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "PeriodoEscritaTeste.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoEx.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_VorstalException.h"

namespace TesteDoctoEx {

inline const QString kLicencaEx = QStringLiteral("31222333000181");
inline const QString kContribuinteEx = QStringLiteral("31222333000181");
inline const QString kEstabEx = QStringLiteral("31222333000262");
inline const QString kEstabEx2 = QStringLiteral("31222333000343");
inline const QString kOutraLicencaEx = QStringLiteral("98777666000155");
inline const QString kPeriodoFechadoEx = QStringLiteral(
    "A data informada no documento pertence a um período fechado - Operação não Autorizada!");

// The message of a failure (with its detail), empty on success.
template <class F>
QString FalhaEx(F&& Acao) {
    try {
        Acao();
    } catch (const EVorstalException& e) {
        return e.Message + (e.Message2.isEmpty() ? QString() : QStringLiteral(" | ") + e.Message2);
    }
    return QString();
}

inline TDateTime DiaEx(int Dia, int Mes) {
    return TDateTime::FromQDate(QDate(2024, Mes, Dia));
}

class OutrosDocumentos : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        Executar(QStringLiteral(
                     "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                     "cnpj_licenca) VALUES ('%1', 'A', '%2') ON CONFLICT DO NOTHING;"
                     "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento, "
                     "nom_estabelecimento) VALUES ('%1', '%3', 'Matriz'), ('%1', '%4', 'Filial') "
                     "ON CONFLICT DO NOTHING;"
                     "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
                     "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2') ON CONFLICT DO NOTHING;"
                     "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
                     "nom_participante, cnpj_licenca) VALUES ('%1', 'P01', 'Fornecedor', '%2') "
                     "ON CONFLICT DO NOTHING;"
                     "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                     "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'PRD1', "
                     "'Energia', 'UN', 0, '%2') ON CONFLICT DO NOTHING")
                     .arg(kContribuinteEx, kLicencaEx, kEstabEx, kEstabEx2));
    }
    void TearDown() override {
        Limpar();
        c_.reset();
    }
    void Limpar() {
        Executar(
            QStringLiteral("DELETE FROM tab_fdocto_ex_cte_nfe; DELETE FROM tab_fdocto_ex_aj_icms; "
                           "DELETE FROM tab_fdocto_ex_item; DELETE FROM tab_fdocto_ex; "
                           "DELETE FROM tab_fescrita_fiscal"));
    }
    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    // Closes (status "F") one book ("F" fiscal, "C" contributions) of a month of 2024.
    void Fechar(const QString& Livro, int Mes) {
        PeriodoEscritaTeste::InserirLinha(*c_, kLicencaEx, kContribuinteEx, kEstabEx, Livro,
                                          QDate(2024, Mes, 1), QStringLiteral("F"));
    }
    // Rows of a table of the four with the document's code.
    int Linhas(const QString& Tabela, qint64 Codigo) {
        const QString coluna = Tabela == QLatin1String("tab_fdocto_ex_cte_nfe")
                                   ? QStringLiteral("cod_fdocto_cte")
                                   : QStringLiteral("cod_fdocto_ex");
        return Valor(QStringLiteral("select count(*) from %1 where %2 = %3")
                         .arg(Tabela, coluna)
                         .arg(Codigo))
            .toInt();
    }
    int LinhasDocumento(qint64 Codigo) {
        int n = 0;
        for (const char* t : {"tab_fdocto_ex", "tab_fdocto_ex_item", "tab_fdocto_ex_aj_icms",
                              "tab_fdocto_ex_cte_nfe"})
            n += Linhas(QLatin1String(t), Codigo);
        return n;
    }

    // A new document of the kind keyed in (system LEDRAVON01), numbered from the sequence, with
    // the fields its kind requires and one item of 100.00 (PIS 1.65, COFINS 7.60).
    TNegocioPtr<TDoctoEx> Documento(const QString& Tipo) {
        auto d = TClasseNegocio::Novo<TDoctoEx>(c_.get());
        d->Setcnpj_licenca(kLicencaEx);
        d->cod_fcontribuinte = kContribuinteEx;
        d->cod_festabelecimento = kEstabEx;
        d->Setflg_docto_ex(Tipo);
        d->cod_fparticipante = QStringLiteral("P01");
        d->cod_fsistema = TDoctoEx::kSistemaProprio;
        d->cod_fdocto_ex = d->PegarProximoSequencial();
        d->Setflg_status_reg(1);
        d->flg_ind_oper = QStringLiteral("0");
        d->flg_ind_fret = QStringLiteral("1");
        d->cod_fmodelo = Tipo == QLatin1String("6") ? QStringLiteral("57") : QStringLiteral("06");
        d->cod_fsituacao = QStringLiteral("00");
        d->num_docto_ex = 5000 + d->cod_fdocto_ex;
        d->des_docto_ex = QStringLiteral("Conta do mês");
        d->dta_docto_ex = DiaEx(15, 3);
        d->dta_ent_sai_aquis_serv = DiaEx(15, 3);
        d->vlr_docto_ex = 100;
        d->vlr_pis = 1.65;
        d->vlr_cofins = 7.6;
        for (TListaFilhos* l : {d->ListaITEM(), d->ListaAjustesICMS(), d->ListaNotasCTe()})
            l->LimparFilho();
        Item(*d, 1, 100);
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
    // An item of product PRD1 that passes the checks of every kind.
    static void Item(TDoctoEx& d, qint64 Numero, double ValorItem) {
        Linha(d.ListaITEM(), {{"COD_FDOCTO_EX_ITEM", Numero},
                              {"COD_FPRODUTO", QStringLiteral("PRD1")},
                              {"COD_FTIPO_ATIV_ITEM", 0},
                              {"FLG_ORIG_CRED", QStringLiteral("0")},
                              {"QTD_ITEM", 1.0},
                              {"UND_ITEM", QStringLiteral("UN")},
                              {"VLR_ITEM", ValorItem},
                              {"COD_FCST_ICMS", QStringLiteral("090")},
                              {"FLG_NAT_FRETE", QStringLiteral("2")},
                              {"COD_FCST_PIS", 50},
                              {"VLR_PIS", 1.65},
                              {"COD_FCST_COFINS", 50},
                              {"VLR_COFINS", 7.6}});
    }

    std::unique_ptr<TConexaoServidor> c_;
};

}  // namespace TesteDoctoEx

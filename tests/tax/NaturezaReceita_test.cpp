// The revenue-nature map of a month: which goods exits and coupon items it lists, how typed
// codes become the taxpayer's defaults, how the defaults reach the month's items, the validity
// of a code per CST, and a map that cannot be read raising instead of looking empty.

#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "TesteRegistros.h"
#include "U_Aplicacao.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_Log.h"
#include "U_NaturezaReceita.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

const QString kEsquemaNatRec = QStringLiteral("teste_natrec");
const QString kContribuinteNatRec = TesteRegistros::kContribuinte;

// The documents, items and coupon items with the columns the map reads, in a schema of their
// own ahead of the program's tables.
QString SQLTabelasNatRec() {
    return QStringLiteral(
        "CREATE SCHEMA IF NOT EXISTS teste_natrec;"
        "CREATE TABLE IF NOT EXISTS teste_natrec.tab_fdocto_fiscal (cod_fcontribuinte "
        "VARCHAR(14), cod_festabelecimento VARCHAR(14), cod_fparticipante VARCHAR(14), "
        "cod_fdocto_fiscal NUMERIC(12), flg_docto_fiscal VARCHAR(1), chv_escrita NUMERIC(6), "
        "cod_fsistema VARCHAR(10), cod_fsituacao VARCHAR(2), dta_docto_fiscal DATE, vlr_desconto "
        "NUMERIC(17,2), vlr_abatimento NUMERIC(17,2), vlr_frete NUMERIC(17,2), vlr_seguro "
        "NUMERIC(17,2), vlr_outras_despesas NUMERIC(17,2));"
        "CREATE TABLE IF NOT EXISTS teste_natrec.tab_fdocto_fiscal_item (cod_fcontribuinte "
        "VARCHAR(14), cod_festabelecimento VARCHAR(14), cod_fparticipante VARCHAR(14), "
        "cod_fdocto_fiscal NUMERIC(12), flg_docto_fiscal VARCHAR(1), chv_escrita NUMERIC(6), "
        "cod_fsistema VARCHAR(10), cod_fdocto_fiscal_item NUMERIC(6), cod_fcst_pis NUMERIC(2), "
        "cod_fnat_rec_pis VARCHAR(3), cod_fnat_rec_cofins VARCHAR(3), cod_fncm VARCHAR(8), "
        "cod_ftipi NUMERIC(3), cod_ftipo_ativ_item NUMERIC(2), cod_fproduto VARCHAR(60), "
        "vlr_item NUMERIC(17,2), vlr_base_calc_pis NUMERIC(17,2), vlr_desconto NUMERIC(17,2), "
        "vlr_abatimento NUMERIC(17,2), vlr_frete NUMERIC(17,2), vlr_seguro NUMERIC(17,2), "
        "vlr_outras_despesas NUMERIC(17,2));"
        "CREATE TABLE IF NOT EXISTS teste_natrec.tab_fmovto_ecf (cod_fcontribuinte VARCHAR(14), "
        "num_fmovto_ecf NUMERIC(12), dta_movto_ecf DATE, cod_fcst_pis NUMERIC(2), cod_fnat_rec "
        "VARCHAR(3), cod_fncm VARCHAR(8), cod_ftipi NUMERIC(3), cod_ftipo_ativ_item NUMERIC(2), "
        "cod_fproduto VARCHAR(60), vlr_item NUMERIC(17,2), vlr_bc_pis NUMERIC(17,2), "
        "cod_festabelecimento VARCHAR(14), num_ecf NUMERIC(3), nr_seq_oper VARCHAR(20), "
        "vlr_cancelado NUMERIC(17,2), flg_cupom_cancelado VARCHAR(1), cod_fmodelo VARCHAR(2), "
        "qtd_item NUMERIC(17,5), qtd_cancelado NUMERIC(17,5), vlr_pis NUMERIC(17,2), vlr_cofins "
        "NUMERIC(17,2));"
        "CREATE TABLE IF NOT EXISTS teste_natrec.tab_fecf (LIKE public.tab_fecf INCLUDING "
        "DEFAULTS)");
}

QString SQLLimparNatRec() {
    return QStringLiteral(
        "DELETE FROM teste_natrec.tab_fdocto_fiscal_item; DELETE FROM "
        "teste_natrec.tab_fdocto_fiscal; DELETE FROM teste_natrec.tab_fmovto_ecf; DELETE FROM "
        "teste_natrec.tab_fecf; DELETE FROM "
        "public.tab_fnat_rec; DELETE FROM public.tab_fnat_rec_cst");
}

// Document `Doc` of kind `Tipo` ('3' goods exit, '0' entry) and situation `Situacao` of March
// 2024, booked under `Chave`, with one item of PIS CST `Cst`, NCM `Ncm` (null when empty), EX 0,
// base `Base`.
QString SQLDocumentoNatRec(int Doc, const QString& Tipo, const QString& Situacao, int Cst,
                           const QString& Ncm, double Base, int Chave = 202403) {
    const QString chave = QStringLiteral("'%1', '%1', 'P01', %2, '%3', %4, 'LEDRAVON01'")
                              .arg(kContribuinteNatRec)
                              .arg(Doc)
                              .arg(Tipo)
                              .arg(Chave);
    const QString ncm =
        Ncm.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + Ncm + QLatin1Char('\'');
    return QStringLiteral(
               "INSERT INTO teste_natrec.tab_fdocto_fiscal VALUES (%1, '%2', "
               "date '2024-03-10');"
               "INSERT INTO teste_natrec.tab_fdocto_fiscal_item VALUES (%1, 1, %3, "
               "null, null, %4, 0, 0, 'P1', %5, %5)")
        .arg(chave, Situacao)
        .arg(Cst)
        .arg(ncm)
        .arg(Base, 0, 'f', 2);
}

QString SQLCupomNatRec(int Numero, const QDate& Dia, int Cst, double Base) {
    return QStringLiteral(
               "INSERT INTO teste_natrec.tab_fmovto_ecf VALUES ('%1', %2, date '%3', "
               "%4, null, '22021000', 0, 0, 'P1', %5, %5, '%1', 1)")
        .arg(kContribuinteNatRec)
        .arg(Numero)
        .arg(Dia.toString(Qt::ISODate))
        .arg(Cst)
        .arg(Base, 0, 'f', 2);
}

class NaturezaReceita : public ::testing::Test {
  protected:
    void SetUp() override {
        auto admin = BancoEsquemaTeste::NovaConexao();
        BancoEsquemaTeste::Executar(*admin, SQLTabelasNatRec());
        c_ = BancoEsquemaTeste::NovaConexao(kEsquemaNatRec);
        BancoEsquemaTeste::Executar(
            *c_, SQLLimparNatRec() + QLatin1Char(';') + TesteRegistros::SQLContribuintes());
        // The month: a goods exit (CST 04, NCM, no nature) and a coupon item alike count;
        // an entry, a cancelled exit, CST 01 and an item without NCM never do. An exit of the
        // month booked under February's key counts too: the month is the document's date. A
        // coupon of April is outside the month.
        BancoEsquemaTeste::Executar(
            *c_, SQLDocumentoNatRec(1, QStringLiteral("3"), QStringLiteral("00"), 4,
                                    QStringLiteral("22021000"), 100) +
                     QLatin1Char(';') +
                     SQLDocumentoNatRec(2, QStringLiteral("0"), QStringLiteral("00"), 4,
                                        QStringLiteral("22021000"), 1000) +
                     QLatin1Char(';') +
                     SQLDocumentoNatRec(3, QStringLiteral("3"), QStringLiteral("02"), 4,
                                        QStringLiteral("22021000"), 1000) +
                     QLatin1Char(';') +
                     SQLDocumentoNatRec(4, QStringLiteral("3"), QStringLiteral("00"), 1,
                                        QStringLiteral("22021000"), 1000) +
                     QLatin1Char(';') +
                     SQLDocumentoNatRec(5, QStringLiteral("3"), QStringLiteral("00"), 4, QString(),
                                        1000) +
                     QLatin1Char(';') +
                     SQLDocumentoNatRec(6, QStringLiteral("3"), QStringLiteral("00"), 4,
                                        QStringLiteral("22021000"), 10, 202402) +
                     QLatin1Char(';') + SQLCupomNatRec(1, QDate(2024, 3, 20), 4, 50) +
                     QLatin1Char(';') + SQLCupomNatRec(2, QDate(2024, 4, 2), 4, 7) +
                     QStringLiteral(";INSERT INTO teste_natrec.tab_fecf (cod_fcontribuinte, "
                                    "cod_festabelecimento, cod_fecf, dta_registro, cod_fmodelo) "
                                    "VALUES ('%1', '%1', 1, date '2024-01-01', '2D')")
                         .arg(kContribuinteNatRec));
    }
    void TearDown() override { BancoEsquemaTeste::Executar(*c_, SQLLimparNatRec()); }

    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    TNegocioPtr<TNaturezaReceita> Mapa(int Criterio = 1) {
        auto o = TClasseNegocio::Novo<TNaturezaReceita>(c_.get());
        o->Setcnpj_licenca(TesteRegistros::kLicenca);
        o->codcontribuinte = kContribuinteNatRec;
        o->dtaini = QDate(2024, 3, 1);
        o->dtafin = QDate(2024, 3, 31);
        o->flgCM = Criterio;
        o->CSTContrib = 4;
        return o;
    }
    static QString Cabecalho(TNaturezaReceita& m) {
        m.MontarDataSetCab();
        QStringList linhas;
        TClientDataSet* ds = m.DataSetCab();
        for (ds->First(); !ds->Eof(); ds->Next())
            linhas << ds->FieldByName(QStringLiteral("CST_CONTRIB"))->AsString() +
                          QLatin1Char('=') +
                          QString::number(
                              ds->FieldByName(QStringLiteral("VLR_BC_CONTRIB"))->AsFloat(), 'f', 2);
        return linhas.join(QLatin1Char(','));
    }

    std::unique_ptr<TConexaoServidor> c_;
};

TEST_F(NaturezaReceita, HeaderMapListsOnlyRegularGoodsExitsAndCouponsWithoutNature) {
    auto m = Mapa();
    EXPECT_EQ(Cabecalho(*m), QStringLiteral("04=160.00"));
    m->MontarDataSetDet();
    ASSERT_EQ(m->DataSetDet()->RecordCount(), 1);
    EXPECT_EQ(m->DataSetDet()->FieldByName(QStringLiteral("COD_FNCM_EX"))->AsString(),
              QStringLiteral("22021000-000"));
    EXPECT_EQ(m->DataSetDet()->FieldByName(QStringLiteral("COD_FCST_CONTRIB"))->AsString(),
              QStringLiteral("04"));
}

TEST_F(NaturezaReceita, TypedCodesBecomeDefaultsAndReachTheMonthsItems) {
    auto m = Mapa();
    m->MontarDataSetDet();
    TClientDataSet* det = m->DataSetDet();
    det->First();
    // An empty code writes nothing.
    m->AtualizaBaseNaturezaReceita(det);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_fnat_rec")), QStringLiteral("0"));

    // A new code is inserted with the server's date.
    det->Edit();
    det->FieldByName(QStringLiteral("COD_FNAT_REC_INPUT"))->SetAsString(QStringLiteral("101"));
    det->Post();
    m->AtualizaBaseNaturezaReceita(det);
    EXPECT_EQ(Valor(QStringLiteral("select concat(cod_fcst_contrib, '/', cod_fncm, '/', "
                                   "cod_ftipi, '/', cod_fnat_rec, '/', dta_ult_aplicacao::date = "
                                   "current_date) from tab_fnat_rec")),
              QStringLiteral("4/22021000/0/101/t"));

    // The same code again keeps the date it was first applied on.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("UPDATE tab_fnat_rec SET dta_ult_aplicacao = date '2020-01-01'"));
    m->AtualizaBaseNaturezaReceita(det);
    EXPECT_EQ(Valor(QStringLiteral("select dta_ult_aplicacao::date::text from tab_fnat_rec")),
              QStringLiteral("2020-01-01"));

    // A different code replaces the default and dates it again.
    det->Edit();
    det->FieldByName(QStringLiteral("COD_FNAT_REC_INPUT"))->SetAsString(QStringLiteral("102"));
    det->Post();
    m->AtualizaBaseNaturezaReceita(det);
    EXPECT_EQ(Valor(QStringLiteral("select concat(count(*), '/', max(cod_fnat_rec), '/', "
                                   "max(dta_ult_aplicacao)::date = current_date) from "
                                   "tab_fnat_rec")),
              QStringLiteral("1/102/t"));

    m->AtualizaItensDocumentosFiscais();
    m->AtualizaMovtoECF();
    // Every item of the keys of the month's exits with that CST, NCM and EX, the entry and
    // the cancelled exit included; CST 01 and the item without NCM stay as they were.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select string_agg(concat(cod_fdocto_fiscal, ':', cod_fnat_rec_pis, '/', "
                  "cod_fnat_rec_cofins), ',' order by cod_fdocto_fiscal) from "
                  "tab_fdocto_fiscal_item")),
              QStringLiteral("1:102/102,2:102/102,3:102/102,4:/,5:/,6:102/102"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(concat(num_fmovto_ecf, ':', "
                                   "cod_fnat_rec), ',' order by num_fmovto_ecf) from "
                                   "tab_fmovto_ecf")),
              QStringLiteral("1:102,2:"));
    EXPECT_EQ(Cabecalho(*Mapa()), QString());
    EXPECT_FALSE(c_->InTransaction());
}

TEST_F(NaturezaReceita, CodeValidityPerCstAndUnreadableMapRaises) {
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_fnat_rec_cst VALUES ('04', '101', 'Nat A', "
                            "date '2020-01-01', date '2024-03-31'), ('04', '102', 'Nat B', "
                            "date '2020-01-01', date '2024-03-30'), ('04', '103', 'Nat C', "
                            "date '2020-01-01', null)"));
    auto m = Mapa();
    const QDate dia(2024, 3, 31);
    const std::pair<const char*, bool> casos[] = {
        {"999", true}, {"101", true}, {"103", true}, {"102", false}};
    for (const auto& [codigo, valido] : casos)
        EXPECT_EQ(m->VerificaNatRecValido(QStringLiteral("04"), QString::fromLatin1(codigo), dia),
                  valido)
            << codigo;
    EXPECT_NO_THROW(
        EXPECT_TRUE(m->VerificaNatRecValido(QStringLiteral("0'4"), QStringLiteral("1'01"), dia)));

    BancoEsquemaTeste::Executar(*c_, QStringLiteral("ALTER TABLE public.tab_fcst_pis RENAME TO "
                                                    "tab_fcst_pis_fora"));
    QString erro;
    try {
        m->MontarDataSetCab();
    } catch (const EVorstalException& e) {
        erro = e.Message2;
    }
    BancoEsquemaTeste::Executar(*c_,
                                QStringLiteral("ALTER TABLE public.tab_fcst_pis_fora RENAME TO "
                                               "tab_fcst_pis"));
    ASSERT_FALSE(erro.isEmpty());
    EXPECT_FALSE(m->DataSetCab()->Active());
    QFile log(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList linhas = Win1252::Decodificar(log.readAll())
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
                                   .filter(QStringLiteral("TNaturezaReceita.MontarDataSetCab"));
    EXPECT_FALSE(linhas.isEmpty());
}

}  // namespace

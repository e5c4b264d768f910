// The analytic base itself: the form restricted to CFOPs with accounting parameters, the
// contributor header and the taxpayer code written as a literal.

#include <gtest/gtest.h>

#include "TesteResumoImpostos.h"
#include "U_ResumoImpostos.h"

using namespace TesteResumoImpostos;

namespace {

const QString kEsquemaBase = QStringLiteral("teste_base_analitica");

class BaseAnalitica : public ::testing::Test {
  protected:
    void SetUp() override {
        c_ = ConexaoRes(kEsquemaBase);
        r_ = std::make_unique<TResumoImpostos>(c_.get());
    }
    QStringList Abrir(const QString& Sql, const QStringList& Colunas) {
        TClientDataSet ds;
        c_->AbrirSQL(Sql, ds);
        return LinhasRes(ds, Colunas);
    }

    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TResumoImpostos> r_;
};

TEST_F(BaseAnalitica, ItensDoMesPorFonte) {
    // Services listed or not, the fixture has none; 5929 never enters; the cancelled exit does
    // (the summaries leave it out).
    const QStringList colunas = {QStringLiteral("Origem$"),         QStringLiteral("TipoOperacao$"),
                                 QStringLiteral("COD_FCFOP"),       QStringLiteral("VLR_ITEM"),
                                 QStringLiteral("VLR_ICMS_OUTROS"), QStringLiteral("DATA_DOCTO$")};
    const QStringList linhas = Abrir(
        r_->SQLBaseAnaliticaResumo(kContribuinteRes, QString(), kIniRes, kFimRes, true), colunas);
    EXPECT_EQ(linhas.size(), 8);
    EXPECT_TRUE(linhas.contains(QStringLiteral("ECF/PDV|1|5405.00|10.00|10.00|15/03/2024")))
        << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(linhas.contains(QStringLiteral("DocFiscal|0|2102.00|1000.00|200.00|05/03/2024")));
    // The exit without an entry/exit date counts by its document date.
    EXPECT_EQ(linhas.filter(QStringLiteral("|5102.00|0.30|-|12/03/2024")).size(), 3);
}

TEST_F(BaseAnalitica, FormaComParametrosContabeisSoTemCfopsParametrizados) {
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral("INSERT INTO tab_parametro_cfop (cod_fcontribuinte, cod_fcfop, "
                            "cod_exercicio) VALUES ('%1', 6102, 2024), ('%1', 5102, 2023)")
                 .arg(kContribuinteRes));
    const QStringList linhas = Abrir(
        r_->SQLBaseAnaliticaResumo(kContribuinteRes, kEstabRes, 2024, kIniRes, kFimRes, false),
        {QStringLiteral("Origem$"), QStringLiteral("DOCTO"), QStringLiteral("COD_FCFOP"),
         QStringLiteral("VLR_ITEM")});
    EXPECT_EQ(linhas, QStringList({QStringLiteral("DocFiscal|201.00|6102.00|100.00"),
                                   QStringLiteral("DocFiscal|201.00|6102.00|100.00")}));
}

TEST_F(BaseAnalitica, OutroDocumentoEEntradaPeloCfopEServicoSoQuandoListado) {
    // An other document of kind 1 (services rendered) with CFOP 1102, and a fiscal-document
    // service item without a CFOP on an entry document.
    BancoEsquemaTeste::Executar(
        *c_, QStringLiteral(
                 "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                 "num_docto_ex, dta_docto_ex) VALUES ('%1', '%2', 9, '1', 'MG1', 'LEDRAVON', "
                 "202403, 901, date '2024-03-20');"
                 "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
                 "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, vlr_item, cod_fcfop) "
                 "VALUES ('%1', '%2', 9, '1', 'MG1', 'LEDRAVON', 202403, 1, 'P1', 0, 40, 1102);"
                 "%3")
                 .arg(kContribuinteRes, kEstabRes,
                      ItemRes(1, QStringLiteral("2"), 2, QStringLiteral("vlr_item"),
                              QStringLiteral("7"))));
    const QStringList colunas = {QStringLiteral("Origem$"), QStringLiteral("TipoOperacao$"),
                                 QStringLiteral("VLR_ITEM"), QStringLiteral("cod_fsituacao$")};
    const QStringList com = Abrir(
        r_->SQLBaseAnaliticaResumo(kContribuinteRes, kEstabRes, kIniRes, kFimRes, true), colunas);
    EXPECT_TRUE(com.contains(QStringLiteral("DocEx|0|40.00|00")));
    EXPECT_TRUE(com.contains(QStringLiteral("DocFiscal|0|7.00|00")));
    const QStringList sem = Abrir(
        r_->SQLBaseAnaliticaResumo(kContribuinteRes, kEstabRes, kIniRes, kFimRes, false), colunas);
    EXPECT_TRUE(sem.contains(QStringLiteral("DocEx|0|40.00|00")));
    EXPECT_FALSE(sem.contains(QStringLiteral("DocFiscal|0|7.00|00")));
}

TEST_F(BaseAnalitica, SoOsItensDosDocumentosDoPeriodo) {
    // Documents sharing the month's bookkeeping key: the other establishment's of 10/03
    // enters the taxpayer's base and not the establishment's; the April one enters neither.
    const QStringList colunas = {QStringLiteral("COD_FESTABELECIMENTO$"), QStringLiteral("DOCTO"),
                                 QStringLiteral("VLR_ITEM")};
    const QString sqlEstab =
        r_->SQLBaseAnaliticaResumo(kContribuinteRes, kEstabRes, kIniRes, kFimRes, true);
    const QString sqlTodos =
        r_->SQLBaseAnaliticaResumo(kContribuinteRes, QString(), kIniRes, kFimRes, true);
    const QStringList estab = Abrir(sqlEstab, colunas);
    const QStringList todos = Abrir(sqlTodos, colunas);
    BancoEsquemaTeste::Executar(*c_, SQLVizinhosDaChaveRes());
    EXPECT_EQ(Abrir(sqlEstab, colunas), estab);
    QStringList esperado = todos;
    esperado << kEstabResSemMovto + QStringLiteral("|905.00|100.00");
    QStringList obtido = Abrir(sqlTodos, colunas);
    obtido.sort();
    esperado.sort();
    EXPECT_EQ(obtido, esperado);
}

TEST_F(BaseAnalitica, CabecalhoDoContribuinte) {
    TClientDataSet ds;
    r_->CarregarDadosContribuinte(&ds, kContribuinteRes, QString());
    EXPECT_EQ(LinhasRes(ds, {QStringLiteral("COD_FESTABELECIMENTO$"),
                             QStringLiteral("NOM_CONTRIBUINTE$")}),
              QStringList({kEstabRes + QStringLiteral("|Contribuinte A"),
                           kEstabResSemMovto + QStringLiteral("|Contribuinte A")}));
    r_->CarregarDadosContribuinte(&ds, kContribuinteRes, kEstabResSemMovto);
    EXPECT_EQ(ds.RecordCount(), 1);
}

TEST_F(BaseAnalitica, CodigosComAspasNaoQuebramOsComandos) {
    const QString aspas = QStringLiteral("12'3");
    for (const QString& sql :
         {r_->SQLBaseAnaliticaResumo(aspas, aspas, kIniRes, kFimRes, false),
          r_->SQLBaseAnaliticaResumo(aspas, QString(), 2024, kIniRes, kFimRes, true),
          r_->SQLDadosContribuinte(aspas, QString()), r_->SQLDadosContribuinte(aspas, aspas)}) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        EXPECT_TRUE(ds.IsEmpty());
    }
}

}  // namespace

// Reprocessing of the integration-log mirrors on the test database: a file imported with
// rejected rows, the master data fixed afterwards, and the rows stored again (or kept with
// their new message); and the pre-log groups processed into the tables and the mirrors.

#include "TesteIntegracaoFiscal.h"
#include "U_LogIntegracao.h"
#include "U_Participante.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroDocumentos.h"
#include "U_RegistroImportacoes.h"

namespace {

using TesteIntegracaoFiscal::Linha;
using VLog = TesteIntegracaoFiscal::TValores;

const QString kLogContribuinte = QStringLiteral("61222333000150");
const QString kLogPartOk = QStringLiteral("61999888000102");
const QString kLogPartFalta = QStringLiteral("61999888000293");
const QString kLogPartNunca = QStringLiteral("61999888000374");
const QDate kLogData(2020, 2, 29);

// A document of the taxpayer's head office: doc 1 and 4 with a registered participant, 2 and 3
// with participants the file does not bring; 4 is a service invoice with a service item.
QStringList ArquivoLog() {
    const QString t = kLogContribuinte;
    const auto reg = [&](const QString& r, VLog v) {
        v.insert(QStringLiteral("COD_FCONTRIBUINTE"), t);
        return Linha(r, v);
    };
    const auto doc = [&](const char* num, const QString& part, const char* flag) {
        return reg(QStringLiteral("ZQ05"), {{"COD_FESTABELECIMENTO", t},
                                            {"COD_FDOCTO_FISCAL", num},
                                            {"FLG_DOCTO_FISCAL", flag},
                                            {"COD_FPARTICIPANTE", part},
                                            {"COD_FMODELO", "01"},
                                            {"COD_FSITUACAO", "8"},
                                            {"NUM_SERIE", "1"},
                                            {"NUM_DOCTO_FISCAL", num},
                                            {"DTA_DOCTO_FISCAL", "10022020"},
                                            {"DTA_ENT_SAI_EXEC_SERV", "10022020"},
                                            {"VLR_DOCTO_FISCAL", "100,00"},
                                            {"VLR_MERC_SERV", "100,00"},
                                            {"CHV_ESCRITA", "202002"}});
    };
    return {
        QStringLiteral("ZQ00|%1|01022020|29022020|TARQUELO01").arg(t),
        reg(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
        reg(QStringLiteral("ZQ02"), {{"COD_FESTABELECIMENTO", t},
                                     {"NOM_ESTABELECIMENTO", "Matriz"},
                                     {"COD_FUF", "SP"},
                                     {"COD_FMUNICIPIO", "3550308"},
                                     {"END_FONE", "1133334444"},
                                     {"END_FAX", "1133334445"},
                                     {"FLG_PERFIL", "B"},
                                     {"NOM_FANTASIA", "Matriz"},
                                     {"FLG_STATUS_REG", "0"}}),
        reg(QStringLiteral("ZQ03"), {{"COD_FPARTICIPANTE", kLogPartOk},
                                     {"NOM_PARTICIPANTE", "Cliente"},
                                     {"COD_FPAIS", "1058"},
                                     {"COD_FMUNICIPIO", "5300108"},
                                     {"FLG_STATUS_REG", "0"}}),
        reg(QStringLiteral("ZQ04"), {{"COD_FTIPO_ATIV_ITEM", "9"},
                                     {"COD_FPRODUTO", "SRV1"},
                                     {"DES_PRODUTO", "Consultoria"},
                                     {"UND_PRODUTO", "UN"}}),
        doc("1", kLogPartOk, "3"),
        doc("2", kLogPartFalta, "3"),
        doc("3", kLogPartNunca, "3"),
        doc("4", kLogPartOk, "0"),
        reg(QStringLiteral("ZQ06"), {{"COD_FESTABELECIMENTO", t},
                                     {"COD_FDOCTO_FISCAL", "4"},
                                     {"FLG_DOCTO_FISCAL", "0"},
                                     {"COD_FDOCTO_FISCAL_ITEM", "1"},
                                     {"COD_FPRODUTO", "SRV1"},
                                     {"QTD_ITEM", "1,00"},
                                     {"VLR_ITEM", "100,00"},
                                     {"COD_FCFOP", "1933"},
                                     {"COD_FCST_PIS", "50"},
                                     {"COD_FCST_COFINS", "50"},
                                     {"COD_FPARTICIPANTE", kLogPartOk},
                                     {"COD_FTIPO_ATIV_ITEM", "9"},
                                     {"CHV_ESCRITA", "202002"}}),
        QStringLiteral("ZQ99|11"),
    };
}

class LogIntegracao : public TesteIntegracaoFiscal::Importacao {
  protected:
    LogIntegracao() : Importacao(kLogContribuinte, kLogContribuinte) {}

    void SetUp() override {
        Importacao::SetUp();
        RegistrarClassesDocumentos();
        RegistrarClassesImportacoes();
        RegistroClassesLog::RegistrarClasse<TParticipante>(301);
        ASSERT_EQ(Importar(ArquivoLog()), QString());
        ASSERT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal")), 2) << TodosLogs().toStdString();
        ASSERT_EQ(Linhas(QStringLiteral("tlg_fdocto_fiscal")), 2) << TodosLogs().toStdString();
        log_ = std::make_unique<TLogIntegracao>(c_.get());
        log_->SetStatus(&status_);
        log_->SetPontoProc(&pontoLog_);
        log_->SetParcialProc(&parcial_);
        log_->SetTotalProc(&total_);
    }
    void TearDown() override {
        log_.reset();
        Executar(QStringLiteral("DELETE FROM tab_fproduto_servico WHERE cod_fcontribuinte = %1")
                     .arg(TConexaoServidor::Texto(contribuinte_)));
        Importacao::TearDown();
        RegistroClassesLog::Remover(301);
    }

    void Executar(const QString& sql) {
        BancoEsquemaTeste::Executar(*c_, sql);
        c_->CommitTransaction();
    }
    QString Chave() const { return TConexaoServidor::Texto(contribuinte_); }
    // Registers a participant of the file under another code.
    void InserirParticipante(const QString& Codigo) {
        Executar(QStringLiteral("CREATE TEMP TABLE p_copia AS SELECT * FROM tab_fparticipante "
                                "WHERE cod_fcontribuinte = %1 AND cod_fparticipante = %2;"
                                "UPDATE p_copia SET cod_fparticipante = %3;"
                                "INSERT INTO tab_fparticipante SELECT * FROM p_copia;"
                                "DROP TABLE p_copia")
                     .arg(Chave(), TConexaoServidor::Texto(kLogPartOk),
                          TConexaoServidor::Texto(Codigo)));
    }
    // Copies stored rows into the table's mirror (log date of the import, line 7).
    void Espelhar(const QString& Tabela, const QString& Condicao) {
        Executar(QStringLiteral("INSERT INTO %1 SELECT t.*, nextval('seq_flog'), DATE "
                                "'2020-02-29', 'rejeitado', 7, 'N' FROM %2 t WHERE "
                                "cod_fcontribuinte = %3 AND %4")
                     .arg(TEspelhamentoLog::NomeTabelaLog(Tabela), Tabela, Chave(), Condicao));
    }
    // The work list as the log frame loads it.
    void CarregarLista(TClientDataSet& Lista) {
        TEspelhamentoLogLedravon esp(c_.get(), contribuinte_);
        c_->AbrirSQL(esp.SQLLogsExistentes(tfsExcetoXML), Lista);
        log_->SetDataset(&Lista);
    }
    void Reprocessar() {
        TClientDataSet lista;
        CarregarLista(lista);
        log_->reprocessarlog(contribuinte_, licenca_, kLogData, true, false);
        log_->SetDataset(nullptr);
    }

    std::unique_ptr<TLogIntegracao> log_;
    QString status_ = QStringLiteral("x");
    QString pontoLog_ = QStringLiteral("x");
    int parcial_ = -1;
    int total_ = -1;
};

}  // namespace

TEST_F(LogIntegracao, AFixedParticipantLetsTheDocumentInAndAStillMissingOneKeepsItsNewMessage) {
    Executar(QStringLiteral("UPDATE tlg_fdocto_fiscal SET log_msg = 'antiga' WHERE "
                            "cod_fcontribuinte = %1")
                 .arg(Chave()));
    InserirParticipante(kLogPartFalta);
    Reprocessar();
    EXPECT_EQ(
        Valor(QStringLiteral(
                  "select string_agg(cod_fdocto_fiscal::text, ',' order by cod_fdocto_fiscal) "
                  "from tab_fdocto_fiscal where cod_fcontribuinte = %1")
                  .arg(Chave())),
        QStringLiteral("1,2,4"));
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fdocto_fiscal || ':' || "
                                   "log_linha_arquivo, ',') from tlg_fdocto_fiscal where "
                                   "cod_fcontribuinte = %1")
                        .arg(Chave())),
              QStringLiteral("3:0"));
    const QString msg =
        Valor(QStringLiteral("select log_msg from tlg_fdocto_fiscal where cod_fcontribuinte = %1")
                  .arg(Chave()));
    EXPECT_NE(msg, QStringLiteral("antiga"));
    EXPECT_FALSE(msg.trimmed().isEmpty());
    EXPECT_EQ(status_, QStringLiteral("Status ()"));
    EXPECT_EQ(pontoLog_, QStringLiteral("()"));
    EXPECT_EQ(parcial_, 1);  // the one group walked
    EXPECT_EQ(total_, 0);
}

TEST_F(LogIntegracao, NothingSelectedChangesNothing) {
    InserirParticipante(kLogPartFalta);
    TClientDataSet lista;
    CarregarLista(lista);
    for (lista.First(); !lista.Eof(); lista.Next()) {
        lista.Edit();
        lista.FieldByName(QStringLiteral("FLG_SEL"))->SetAsString(QStringLiteral("F"));
        lista.Post();
    }
    log_->reprocessarlog(contribuinte_, licenca_, kLogData, true, false);
    EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal")), 2);
    EXPECT_EQ(Linhas(QStringLiteral("tlg_fdocto_fiscal")), 2);
    EXPECT_EQ(status_, QStringLiteral("Status ()"));
    EXPECT_EQ(pontoLog_, QStringLiteral("()"));
    EXPECT_EQ(parcial_, 0);
    // The work list is left unfiltered, its marks as they were.
    EXPECT_FALSE(lista.Filtered());
    EXPECT_EQ(lista.RecordCount(), 1);
}

TEST_F(LogIntegracao, ARowWhoseTargetExistsUpdatesItAndLeavesTheMirror) {
    Executar(
        QStringLiteral("DELETE FROM tlg_fdocto_fiscal WHERE cod_fcontribuinte = %1").arg(Chave()));
    Espelhar(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("cod_fdocto_fiscal = 1"));
    Executar(QStringLiteral("UPDATE tlg_fdocto_fiscal SET vlr_docto_fiscal = 123.45 WHERE "
                            "cod_fcontribuinte = %1")
                 .arg(Chave()));
    Reprocessar();
    EXPECT_EQ(Valor(QStringLiteral("select vlr_docto_fiscal::numeric(15,2) from "
                                   "tab_fdocto_fiscal where cod_fcontribuinte = %1 and "
                                   "cod_fdocto_fiscal = 1")
                        .arg(Chave())),
              QStringLiteral("123,45"));
    EXPECT_EQ(Linhas(QStringLiteral("tlg_fdocto_fiscal")), 0);
}

TEST_F(LogIntegracao, ALoggedServiceItemGetsItsProductServiceRow) {
    Executar(
        QStringLiteral("DELETE FROM tlg_fdocto_fiscal WHERE cod_fcontribuinte = %1").arg(Chave()));
    Espelhar(QStringLiteral("tab_fdocto_fiscal_item"), QStringLiteral("cod_fdocto_fiscal = 4"));
    Executar(QStringLiteral("UPDATE tlg_fdocto_fiscal_item SET cod_fservico = '0107' WHERE "
                            "cod_fcontribuinte = %1;"
                            "DELETE FROM tab_fdocto_fiscal_item WHERE cod_fcontribuinte = %1;"
                            "DELETE FROM tab_fproduto_servico WHERE cod_fcontribuinte = %1")
                 .arg(Chave()));
    Reprocessar();
    EXPECT_EQ(Linhas(QStringLiteral("tab_fdocto_fiscal_item")), 1);
    EXPECT_EQ(Linhas(QStringLiteral("tlg_fdocto_fiscal_item")), 0);
    EXPECT_EQ(Valor(QStringLiteral("select cod_fmunicipio || '|' || cod_fproduto || '|' || "
                                   "coalesce(cod_fservico, '') || '|[' || cod_fitem_lei || ']' "
                                   "from tab_fproduto_servico where cod_fcontribuinte = %1")
                        .arg(Chave())),
              QStringLiteral("3550308|SRV1|0107|[ ]"));
}

// Goods items stored again take their exempt and other ICMS parts as an import stores them: an
// exempt item (CST 040) of 5102 and a taxed one (CST 000, IPI 10,00 outside its base) of 5405.
TEST_F(LogIntegracao, ReprocessedGoodsItemsTakeTheirExemptAndOtherParts) {
    Executar(QStringLiteral(
                 "DELETE FROM tlg_fdocto_fiscal WHERE cod_fcontribuinte = %1;"
                 "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
                 "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES (%1, 'MERC1', "
                 "'Mercadoria', 'UN', 0, %1);"
                 "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
                 "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                 "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                 "qtd_item, und_item, vlr_item, cod_fcfop, cod_fcst_icms, vlr_base_calc_icms, "
                 "alq_icms, vlr_icms, vlr_ipi, cod_fcst_pis, cod_fcst_cofins, cnpj_licenca) SELECT "
                 "d.cod_fcontribuinte, "
                 "d.cod_festabelecimento, d.cod_fdocto_fiscal, d.flg_docto_fiscal, "
                 "d.cod_fparticipante, d.cod_fsistema, d.chv_escrita, v.n, 'MERC1', 0, 1, 'UN', "
                 "v.valor, v.cfop, v.cst, v.base, v.alq, v.icms, v.ipi, 1, 1, d.cnpj_licenca FROM "
                 "tab_fdocto_fiscal d, (VALUES (1, 100, 5102, '040', 0, 0, 0, 0), (2, 200, 5405, "
                 "'000', 150, 18, 27, 10)) v(n, valor, cfop, cst, base, alq, icms, ipi) WHERE "
                 "d.cod_fcontribuinte = %1 AND d.cod_fdocto_fiscal = 1")
                 .arg(Chave()));
    Espelhar(QStringLiteral("tab_fdocto_fiscal_item"), QStringLiteral("cod_fdocto_fiscal = 1"));
    Executar(QStringLiteral("DELETE FROM tab_fdocto_fiscal_item WHERE cod_fcontribuinte = %1 AND "
                            "cod_fdocto_fiscal = 1")
                 .arg(Chave()));
    Reprocessar();
    EXPECT_EQ(Linhas(QStringLiteral("tlg_fdocto_fiscal_item")), 0)
        << Valor(QStringLiteral("select string_agg(log_msg, ' ') from tlg_fdocto_fiscal_item"))
               .toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_fdocto_fiscal_item || ':' || "
                                   "vlr_icms_isentos || '|' || vlr_icms_outros, ' ' order by 1) "
                                   "from tab_fdocto_fiscal_item where cod_fcontribuinte = %1 "
                                   "and cod_fdocto_fiscal = 1")
                        .arg(Chave())),
              QStringLiteral("1:100.00|0.00 2:0.00|50.00"));
}

TEST_F(LogIntegracao, AnAccountGroupStaysWhileNoClassStoresAccounts) {
    ASSERT_FALSE(RegistroClassesLog::Registrada(1000));
    Executar(QStringLiteral("DELETE FROM tlg_fdocto_fiscal WHERE cod_fcontribuinte = %1;"
                            "INSERT INTO tlg_conta_contabil (cod_fcontribuinte, "
                            "cod_conta_contabil, cod_exercicio_contabil, cod_fsistema, log_id, "
                            "log_data, log_msg) VALUES (%1, 1, 2020, 'TARQUELO01', "
                            "nextval('seq_flog'), DATE '2020-02-29', 'rejeitado')")
                 .arg(Chave()));
    Reprocessar();
    EXPECT_EQ(Linhas(QStringLiteral("tlg_conta_contabil")), 1);
    EXPECT_EQ(Linhas(QStringLiteral("tab_conta_contabil")), 0);
    EXPECT_EQ(parcial_, 1);
    // No storing table of the fixture is the accounts', so its cleaning leaves their mirror.
    Executar(
        QStringLiteral("DELETE FROM tlg_conta_contabil WHERE cod_fcontribuinte = %1").arg(Chave()));
}

TEST_F(LogIntegracao, PreLoggedGroupsAreInsertedAndTheirFailuresGoToTheMirror) {
    Executar(QStringLiteral(
                 "DELETE FROM tlg_fdocto_fiscal WHERE cod_fcontribuinte = %1;"
                 "INSERT INTO tab_flog_instrucao (cod_fcontribuinte, dta_fim_mes_apur, "
                 "cod_fsistema, reg_log, des_sql, des_campos, des_tabela, des_alias, "
                 "cnpj_licenca) VALUES (%1, DATE '2020-02-29', 'TARQUELO01', '0101', 'SELECT "
                 "u.cod_fcontribuinte, u.cod_funidade, u.des_unidade, u.cod_fsistema FROM "
                 "(SELECT ''%2''::varchar AS cod_fcontribuinte, ''KG'' AS cod_funidade, "
                 "''Quilo'' AS des_unidade, ''TARQUELO01'' AS cod_fsistema UNION ALL SELECT "
                 "''%2'', ''CX'', ''cx'', ''TARQUELO01'') u WHERE 1 = 1', 'u.cod_fcontribuinte', "
                 "'tab_funidade', 'u', %1);"
                 "INSERT INTO tab_flog_dados (cod_fcontribuinte, dta_fim_mes_apur, "
                 "cod_fsistema, reg_log, des_log, des_valores, num_flog, cnpj_licenca) VALUES "
                 "(%1, DATE '2020-02-29', 'TARQUELO01', '0101', 'pendente', %1, 901, %1)")
                 .arg(Chave(), contribuinte_));
    TClientDataSet lista;
    TEspelhamentoLogLedravon esp(c_.get(), contribuinte_);
    c_->AbrirSQL(QStringLiteral("select 'T' AS FLG_SEL, l.* from (") +
                     esp.MontaSQLListaLogs(contribuinte_, kLogData) + QStringLiteral(") l"),
                 lista);
    ASSERT_EQ(lista.RecordCount(), 1);
    log_->SetDataset(&lista);
    log_->reprocessarlog(contribuinte_, licenca_, kLogData, false, false);
    log_->SetDataset(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("select string_agg(cod_funidade, ',' order by 1) from "
                                   "tab_funidade where cod_fcontribuinte = %1")
                        .arg(Chave())),
              QStringLiteral("KG,UN"));
    // "CX" equals its description: refused in import mode, and logged with a new log number.
    EXPECT_EQ(Valor(QStringLiteral("select cod_funidade || '|' || (log_id > 0) || '|' || "
                                   "log_msg from tlg_funidade where cod_fcontribuinte = %1")
                        .arg(Chave())),
              QStringLiteral("CX|true|Ocorreu um erro na Validação dos dados."));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_flog_dados where "
                                   "cod_fcontribuinte = %1")
                        .arg(Chave())),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from tab_flog_instrucao where "
                                   "cod_fcontribuinte = %1")
                        .arg(Chave())),
              QStringLiteral("0"));
    EXPECT_EQ(status_, QStringLiteral("Status ()"));
}

// The DIFAL rows of a month, item by item and per document, and the GARE header rows, on a small
// set of documents: one item of positive DIFAL and one whose internal value does not exceed the
// interstate value, a document tied to obligation 7, and a document of the next month.

#include <gtest/gtest.h>

#include "TesteAjustes.h"
#include "TesteTabelas.h"
#include "U_AjustesFiscaisDiferencial.h"
#include "U_ClientDataSet.h"

using namespace TesteAjustes;

namespace {

class AjustesDiferencial : public ::testing::Test {
  protected:
    static QString SQLDocumentos() {
        QString sql = QStringLiteral(
            "UPDATE tab_fcontribuinte SET cod_ajuste_icms = 'SP000001', cod_fuf = 'SP' WHERE "
            "cod_fcontribuinte = '%1';"
            "UPDATE tab_festabelecimento SET num_ie_estabelecimento = '110042490114' WHERE "
            "cod_festabelecimento = '%1';"
            "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
            "nom_participante, cod_fmunicipio, cnpj_licenca) VALUES ('%1', 'FOR1', "
            "'Fornecedor RJ', 3304557, '%2') ON CONFLICT DO NOTHING;"
            "INSERT INTO tab_ficms_obrig_rec VALUES ('003', 'Antecipado') ON CONFLICT DO NOTHING;"
            "INSERT INTO tab_ficms_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
            "num_icms_recolhimento, flg_ind_oper, cod_fuf, dta_competencia, cod_ficms_obrig_rec, "
            "vlr_icms_recolhimento, dta_vencto, cod_receita, cnpj_licenca) VALUES ('%1', '%1', 7, "
            "'0', 'SP', '2024-03-01', '003', 3, '2024-04-10', '063-2', '%2');"
            "INSERT INTO tab_notas_recolhimento (cod_fcontribuinte, cod_festabelecimento, "
            "cod_fsistema, cod_fparticipante, flg_docto_fiscal, chv_escrita, num_docto_fiscal, "
            "num_icms_recolhimento, vlr_recolhimento, cnpj_licenca) VALUES ('%1', '%1', "
            "'LEDRAVON01', 'FOR1', '0', 202403, 101, 7, 3, '%2');");
        // Document, date; then its items: number, base, internal value, interstate value.
        const struct {
            int numero;
            const char* data;
            QList<QList<int>> itens;
        } docs[] = {{100, "2024-03-05", {{1, 1000, 180, 120}, {2, 500, 60, 60}}},
                    {101, "2024-03-20", {{1, 200, 36, 24}}},
                    {102, "2024-04-02", {{1, 100, 18, 12}}}};
        for (const auto& d : docs) {
            sql += QStringLiteral(
                       "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
                       "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                       "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
                       "dta_docto_fiscal, dta_ent_sai_exec_serv, cnpj_licenca) VALUES ('%1', "
                       "'%1', %3, '0', 'FOR1', 'LEDRAVON01', 202403, '1', '55', '00', %3, '%4', "
                       "'%4', '%2');")
                       .arg(kContribuinte, kLicenca)
                       .arg(d.numero)
                       .arg(QString::fromLatin1(d.data));
            for (const QList<int>& i : d.itens)
                sql += QStringLiteral(
                           "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, "
                           "cod_festabelecimento, cod_fdocto_fiscal, flg_docto_fiscal, "
                           "cod_fparticipante, cod_fsistema, chv_escrita, "
                           "cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
                           "bc_diferencial, alq_interna, alq_interestadual, vlr_interno, "
                           "vlr_interestadual, cnpj_licenca) VALUES ('%1', '%1', %3, '0', "
                           "'FOR1', 'LEDRAVON01', 202403, %4, 'P1', 0, %5, 18, 12, %6, %7, "
                           "'%2');")
                           .arg(kContribuinte, kLicenca)
                           .arg(d.numero)
                           .arg(i[0])
                           .arg(i[1])
                           .arg(i[2])
                           .arg(i[3]);
        }
        return sql.arg(kContribuinte, kLicenca);
    }
    void SetUp() override {
        TesteBanco::Executar(SQLCadastros() + QLatin1Char(';') + SQLDocumentos());
        conexao_ = BancoEsquemaTeste::NovaConexao();
    }
    void TearDown() override {
        TesteBanco::Executar(QStringLiteral(
            "DELETE FROM tab_notas_recolhimento; DELETE FROM tab_ficms_recolhimento; DELETE FROM "
            "tab_fdocto_fiscal_item; DELETE FROM tab_fdocto_fiscal"));
    }
    // The rows as "column|column..." joined by ";".
    QString Linhas(TAjustesFiscaisDiferencial& a, const QStringList& colunas) {
        TClientDataSet ds;
        a.CarregarParametro(&ds, kContribuinte, 2024, 3, kContribuinte);
        QStringList linhas;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (const QString& c : colunas)
                l << ds.FieldByName(c)->AsString();
            linhas << l.join(QLatin1Char('|'));
        }
        return linhas.join(QLatin1Char(';'));
    }
    std::unique_ptr<TConexaoServidor> conexao_;
};

}  // namespace

TEST_F(AjustesDiferencial, RowsPerItemPerDocumentAndHeader) {
    TAjustesFiscaisDiferencial a(conexao_.get());
    a.Cod_AjusteDiferencial = QStringLiteral("SP000001");
    // Per item: the item whose internal value equals the interstate one is left out.
    a.Agrupamento = 0;
    EXPECT_EQ(Linhas(a, {QStringLiteral("NUM_DOCTO_FISCAL"), QStringLiteral("COD_FUF"),
                         QStringLiteral("BC_DIFERENCIAL"), QStringLiteral("DIFERENCIAL"),
                         QStringLiteral("RECOLHIMENTO")}),
              QStringLiteral("100|RJ|1000|60|;101|RJ|200|12|7"));
    // Per document, with the selection mark.
    a.Agrupamento = 1;
    EXPECT_EQ(Linhas(a, {QStringLiteral("FLG_SELECIONADO"), QStringLiteral("NUM_DOCTO_FISCAL"),
                         QStringLiteral("DIFERENCIAL"), QStringLiteral("RECOLHIMENTO")}),
              QStringLiteral("N|100|60|;N|101|12|7"));
    // Another adjustment code: nothing.
    a.Cod_AjusteDiferencial = QStringLiteral("SP000002");
    EXPECT_EQ(Linhas(a, {QStringLiteral("NUM_DOCTO_FISCAL")}), QString());

    // GARE header: one row per establishment, or the one given.
    TClientDataSet todos;
    a.CarregarDadosContribuinte(&todos, kContribuinte, QString());
    EXPECT_EQ(todos.RecordCount(), 2);
    TClientDataSet ds;
    a.CarregarDadosContribuinte(&ds, kContribuinte, QStringLiteral(" %1 ").arg(kContribuinte));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CPF_CNPJ"))->AsString(), kContribuinte);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("IE"))->AsString(), QStringLiteral("110042490114"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("UF"))->AsString(), QStringLiteral("SP"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("COD_AJUSTE_ICMS"))->AsString(),
              QStringLiteral("SP000001"));
}

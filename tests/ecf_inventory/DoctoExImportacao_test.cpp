// The integration inserts of other documents and their items, built from the import file's
// text rows: quotes and empty codes are stored, a value that must be a number and is not
// refuses the row before any statement, and quantities keep their five decimals.

#include "TesteDoctoEx.h"
#include "U_DoctoExItem.h"
#include "U_NotasCTe.h"

using namespace TesteDoctoEx;

namespace {

using TCamposEx = QList<std::pair<QString, QString>>;

// Builds import rows as text datasets and passes them to the classes that turn them into SQL. The
// rows are complete and valid as they stand; a test that needs a bad value replaces one column of
// a copy.
class DoctoExImportacao : public OutrosDocumentos {
  protected:
    // Every column is text of up to 200 characters, as in the import file, so turning values into
    // numbers and dates is left to the class under test. The columns come from the same list as
    // the values, and all must be defined before the dataset is created.
    static std::unique_ptr<TClientDataSet> RegistroEx(const TCamposEx& Campos) {
        auto ds = std::make_unique<TClientDataSet>();
        for (const auto& [nome, valor] : Campos)
            ds->FieldDefs().Add(nome, ftString, 200);
        ds->CreateDataSet();
        ds->Append();
        for (const auto& [nome, valor] : Campos)
            ds->FieldByName(nome)->SetAsString(valor);
        ds->Post();
        return ds;
    }
    // The list is taken by value, so the original stays untouched. A name that is not in the list
    // changes nothing: a misspelt column would leave a valid row and make the refusal test fail
    // for lack of a message.
    static TCamposEx ComEx(TCamposEx c, const QString& Nome, const QString& Valor) {
        for (auto& [n, v] : c)
            if (n == Nome)
                v = Valor;
        return c;
    }
    // A ZQ10 header line of document 900: an F100 of 15/03/2024.
    static TCamposEx CabecalhoEx() {
        // The description has an apostrophe and two codes are empty, the cases the storing test
        // looks for. The tenant is not among the columns.
        return {{QStringLiteral("cod_fcontribuinte"), kContribuinteEx},
                {QStringLiteral("cod_festabelecimento"), kEstabEx},
                {QStringLiteral("cod_fdocto_ex"), QStringLiteral("900")},
                {QStringLiteral("flg_docto_ex"), QStringLiteral("0")},
                {QStringLiteral("cod_fparticipante"), QStringLiteral("P01")},
                {QStringLiteral("flg_ind_oper"), QStringLiteral("0")},
                {QStringLiteral("flg_emitente"), QStringLiteral("1")},
                {QStringLiteral("num_docto_ex"), QStringLiteral("123")},
                {QStringLiteral("dta_docto_ex"), QStringLiteral("15/03/2024")},
                {QStringLiteral("dta_ent_sai_aquis_serv"), QStringLiteral("15/03/2024")},
                {QStringLiteral("vlr_docto_ex"), QStringLiteral("100.00")},
                {QStringLiteral("des_docto_ex"), QStringLiteral("Aluguel d'Oeste")},
                {QStringLiteral("vlr_pis"), QStringLiteral("1.65")},
                {QStringLiteral("cod_informacao_fiscal"), QString()},
                {QStringLiteral("flg_status_reg"), QStringLiteral("0")},
                {QStringLiteral("cod_fsistema"), QStringLiteral("TARQUELO01")},
                {QStringLiteral("cod_ftipo_credito"), QString()},
                {QStringLiteral("chv_escrita"), QStringLiteral("202403")}};
    }
    // A ZQ11 item line of document 900.
    static TCamposEx ItemEx() {
        // The quantity uses all five decimals and the CFOP is "0", which is expected to be stored
        // as null.
        return {{QStringLiteral("cod_fcontribuinte"), kContribuinteEx},
                {QStringLiteral("cod_festabelecimento"), kEstabEx},
                {QStringLiteral("cod_fdocto_ex"), QStringLiteral("900")},
                {QStringLiteral("flg_docto_ex"), QStringLiteral("0")},
                {QStringLiteral("cod_fparticipante"), QStringLiteral("P01")},
                {QStringLiteral("cod_fdocto_ex_item"), QStringLiteral("1")},
                {QStringLiteral("cod_ftipo_ativ_item"), QStringLiteral("0")},
                {QStringLiteral("cod_fproduto"), QStringLiteral("PRD1")},
                {QStringLiteral("qtd_item"), QStringLiteral("1.23456")},
                {QStringLiteral("vlr_item"), QStringLiteral("100")},
                {QStringLiteral("cod_fcfop"), QStringLiteral("0")},
                {QStringLiteral("cod_fnat_bc_cred"), QString()},
                {QStringLiteral("cod_fcst_pis"), QStringLiteral("50")},
                {QStringLiteral("alq_pis"), QStringLiteral("1.65")},
                {QStringLiteral("cod_fcst_cofins"), QStringLiteral("50")},
                {QStringLiteral("cod_fsistema"), QStringLiteral("TARQUELO01")},
                {QStringLiteral("flg_status_reg"), QStringLiteral("0")},
                {QStringLiteral("chv_escrita"), QStringLiteral("202403")}};
    }
    // The classes only build the statement; it is run and committed here, before the test reads
    // the rows back.
    void Gravar(const QString& sql) {
        c_->ExecutarSQL(sql, 0);
        c_->CommitTransaction();
    }
};

TEST_F(DoctoExImportacao, QuotesEmptyCodesAndQuantitiesAreStoredAsWritten) {
    auto d = TClasseNegocio::Novo<TDoctoEx>(c_.get());
    d->Setcnpj_licenca(kLicencaEx);
    d->SetFlgIntegracao(true);
    // The header is stored before the item that refers to document 900. The temporary dataset
    // lives until the end of the whole expression, long enough for the SQL to be built from it.
    Gravar(d->MontarSQLInclusaoIntegracao(RegistroEx(CabecalhoEx()).get()));
    auto item = TDoctoExItem::Create(c_.get(), nullptr);
    item->Setcnpj_licenca(kLicencaEx);
    item->SetFlgIntegracao(true);
    Gravar(item->MontarSQLInclusaoIntegracao(RegistroEx(ItemEx()).get()));
    // PostgreSQL's concat writes nothing for a null, so coalesce gives it a visible word; an empty
    // code must come back as "nulo". The tenant at the end comes from the object, as the row has
    // no such column.
    EXPECT_EQ(Valor(QStringLiteral(
                  "select concat(des_docto_ex, '|', coalesce(cod_informacao_fiscal::text, "
                  "'nulo'), '|', coalesce(cod_ftipo_credito::text, 'nulo'), '|', vlr_pis, '|', "
                  "cnpj_licenca) from tab_fdocto_ex where cod_fdocto_ex = 900")),
              QStringLiteral("Aluguel d'Oeste|nulo|nulo|1.65|") + kLicencaEx);
    // The rate 1.65 reads 1.6500 because the column keeps four decimals, the quantity keeps its
    // five, and the CFOP of "0" has become null.
    EXPECT_EQ(Valor(QStringLiteral("select concat(qtd_item, '|', alq_pis, '|', "
                                   "coalesce(cod_fcfop::text, 'nulo'), '|', cnpj_licenca) from "
                                   "tab_fdocto_ex_item where cod_fdocto_ex = 900")),
              QStringLiteral("1.23456|1.6500|nulo|") + kLicencaEx);
}

// Nothing here runs a statement: the exception has to come while the SQL is being built, so a
// refused row never reaches the database.
TEST_F(DoctoExImportacao, AValueThatMustBeANumberRefusesTheRowBeforeAnyStatement) {
    auto d = TClasseNegocio::Novo<TDoctoEx>(c_.get());
    auto item = TDoctoExItem::Create(c_.get(), nullptr);
    auto cte = TClasseNegocio::Novo<TNotasCTe>(c_.get(), nullptr);
    // Text that merely starts with a number is refused like plain words, and so is a decimal
    // comma, as in "1,5". An empty document code is refused too, although the first test stores an
    // empty fiscal information code as null.
    const struct {
        const char* Coluna;
        const char* Valor;
        int Classe;  // 0 header, 1 item, 2 CT-e key
    } casos[] = {
        {"num_docto_ex", "1; drop table x", 0},
        {"cod_fdocto_ex", "", 0},
        {"chv_escrita", "2024-03", 0},
        {"cod_informacao_fiscal", "7 or 1=1", 0},
        {"vlr_docto_ex", "1,5", 0},
        {"cod_fcfop", "1102)", 1},
        {"qtd_item", "abc", 1},
        {"num_docto_ex", "12a", 2},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.Coluna);
        const QString coluna = QLatin1String(caso.Coluna);
        const QString valor = QString::fromUtf8(caso.Valor);
        // Starts empty for each case, so a row that is accepted without an exception fails the
        // comparison below.
        QString mensagem;
        try {
            // Header and item cases change one column of a valid row, so only that column can
            // cause the refusal. The CT-e row has just the taxpayer and the bad value, and still
            // the message must be about the number.
            if (caso.Classe == 0)
                d->MontarSQLInclusaoIntegracao(
                    RegistroEx(ComEx(CabecalhoEx(), coluna, valor)).get());
            else if (caso.Classe == 1)
                item->MontarSQLInclusaoIntegracao(RegistroEx(ComEx(ItemEx(), coluna, valor)).get());
            else
                cte->MontarSQLInclusaoIntegracao(
                    RegistroEx(
                        {{QStringLiteral("cod_fcontribuinte"), kContribuinteEx}, {coluna, valor}})
                        .get());
        } catch (const EVorstalErrorIntegration& e) {
            mensagem = e.Message;
        }
        // The message names the column exactly as the row spells it, which ties each refusal to
        // the value that was changed and not to another column.
        EXPECT_EQ(mensagem,
                  QStringLiteral("O valor do campo \"%1\" deve ser numérico!").arg(coluna));
    }
}

}  // namespace

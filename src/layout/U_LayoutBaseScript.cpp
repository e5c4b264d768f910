// Record layouts: the definitions written as documentation and as a table script.
#include "U_ClientDataSet.h"
#include "U_DialetoSQL.h"
#include "U_LayoutBase.h"

namespace {

// Cuts and pads, so the result has exactly tamanho characters when tamanho is not negative:
// "ABCDE" at 3 gives "ABC", and "AB" at 4 with '-' gives "AB--".
QString Ajustar(const QString& texto, int tamanho, QChar preenchimento) {
    return texto.left(tamanho).leftJustified(tamanho, preenchimento);
}

}  // namespace

// Returns the same two tables it logs, definitions first and loaded rows after. Both datasets are
// walked with their own cursors, so the caller's position is lost: the definitions end on their
// first row, the data past its last.
QString TLayoutBase::GerarDocumentacao() {
    const QString fimLinha = QStringLiteral("\r\n");
    const QString quebraLog = QStringLiteral("\n\r");
    TClientDataSet& defs = *FDataSetLayOut;
    QString tabela;
    for (int i = 0; i < defs.FieldCount(); ++i)
        tabela += Ajustar(defs.Fields(i)->FieldName(), 50, u'-');
    tabela += fimLinha;
    for (defs.First(); !defs.Eof(); defs.Next()) {
        for (int i = 0; i < defs.FieldCount(); ++i)
            tabela += Ajustar(defs.Fields(i)->AsString(), 50, u' ');
        tabela += fimLinha;
    }
    defs.First();
    GravarLog(tlMensagem,
              QStringLiteral("[TLayOutBase] Documentação: LayOut:") + quebraLog + tabela +
                  quebraLog.repeated(4),
              true);
    QString dados;
    TClientDataSet& linhas = *FDataSetDados;
    // With no rows loaded, this part is neither logged nor added to the result, which then holds
    // the definitions alone.
    if (!linhas.IsEmpty()) {
        // The rule above the data starts each column with the field separator: a ';' and a size of
        // 5 give ";----".
        for (const TDefinicao& d : FDefinicoes)
            dados += Ajustar(FTipoSeparadorCampos, d.Tamanho, u'-');
        dados += fimLinha;
        for (linhas.First(); !linhas.Eof(); linhas.Next()) {
            for (const TDefinicao& d : FDefinicoes) {
                // A definition without a column in the dataset still fills its width with blanks,
                // so the columns after it stay aligned.
                const TField* f = linhas.FindField(d.Nome);
                dados += Ajustar(f ? f->AsString() : QString(), d.Tamanho, u' ');
            }
            dados += fimLinha;
        }
        GravarLog(
            tlMensagem,
            QStringLiteral("[TLayOutBase] Documentação: Dados Carregados:") + quebraLog + dados,
            true);
    }
    return tabela + dados;
}

// The SQL type comes from the definition's Codigo, while Tipo only decides the form of the size
// after it: a tclDouble of size 15 with 2 decimals gets " (15,2)".
QString TLayoutBase::SQLCriarTabela(const QString& NomeTabela) const {
    QStringList colunas;
    for (const TDefinicao& d : FDefinicoes) {
        QString tamanho;
        switch (d.Tipo) {
            case tclInteger:
                if (d.Tamanho > 0)
                    tamanho = QStringLiteral(" (%1)").arg(d.Tamanho);
                break;
            case tclCurrency:
            case tclDouble:
                if (d.Tamanho > 0)
                    tamanho = QStringLiteral(" (%1,%2)").arg(d.Tamanho).arg(d.Decimal);
                break;
            // A date column takes no size, even when its definition has one.
            case tclDate:
                break;
            default:
                // The server refuses a text column of size 0: it is left unbounded.
                if (d.Tamanho > 0)
                    tamanho = QStringLiteral(" (%1)").arg(d.Tamanho);
                break;
        }
        colunas << QLatin1Char(' ') + d.Nome.toUpper() + QLatin1Char(' ') +
                       StringToTipoSQL(d.Codigo) + tamanho;
    }
    // Without definitions the result is empty, which SalvarScriptSQLClasseLayOut takes as nothing
    // to save.
    if (colunas.isEmpty())
        return QString();
    return QStringLiteral("CREATE TABLE ") + NomeTabela.toUpper() + QStringLiteral("( ") +
           colunas.join(QLatin1Char(',')) + QStringLiteral(" )");
}

// Each statement closes with "; ", so the text can follow the CREATE TABLE in one script. The
// table name goes in as received, while the column name is put in upper case.
QString TLayoutBase::SQLCriarComentarios(const QString& NomeTabela) const {
    QString texto;
    for (const TDefinicao& d : FDefinicoes)
        texto += QStringLiteral("COMMENT ON COLUMN ") + NomeTabela + QLatin1Char('.') +
                 d.Nome.toUpper() + QStringLiteral(" IS ") + TDialetoSQL::Texto(d.Descricao) +
                 QStringLiteral("; ");
    return texto;
}

void TLayoutBase::SalvarScriptSQLClasseLayOut() {
    if (!FuncoesBasicas::IDECarregado())
        return;
    // The unit of a class TX is U_X unless the class names its unit (class info "Unidade"):
    // the layout units U_LAYOUTX give the table TAB_X.
    const QMetaObject* classe = metaObject();
    QString unidade;
    // The lookup also covers the base classes, so a derived layout inherits the unit its base
    // names.
    if (const int info = classe->indexOfClassInfo("Unidade"); info >= 0) {
        unidade = QString::fromLatin1(classe->classInfo(info).value());
    } else {
        unidade = QString::fromLatin1(classe->className());
        if (unidade.startsWith(u'T'))
            unidade.remove(0, 1);
        unidade = QStringLiteral("U_") + unidade;
    }
    // The match ignores case and the rest of the name keeps its own: TLayoutCliente becomes
    // U_LayoutCliente, then TAB_Cliente. A unit without U_LAYOUT in its name passes unchanged. The
    // result stays in the field and also names the .sql file.
    FNomeClasse =
        unidade.replace(QStringLiteral("U_LAYOUT"), QStringLiteral("TAB_"), Qt::CaseInsensitive);
    const QString tabela = SQLCriarTabela(FNomeClasse);
    if (!tabela.isEmpty())
        FuncoesBasicas::SaveSQLtoFileText(
            tabela + QStringLiteral("; ") + SQLCriarComentarios(FNomeClasse), QString(),
            FNomeClasse + QStringLiteral(".sql"));
}

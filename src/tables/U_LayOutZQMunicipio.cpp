/*
 * Describes one line of the municipality import to the layout base and adjusts its raw values
 * before they are stored. The constructor sets the separator, the target class and the batch
 * options, DefinirCampos registers the fields, and FormatarCampoImportacao runs after the base's
 * own formatting. The first three field names are the ones TMunicipio::MontarSQLInclusaoIntegracao
 * looks up, so a rename has to be made in both places.
 */
#include "U_LayOutZQMunicipio.h"

#include "U_Municipio.h"

TLayOutZQMunicipio::TLayOutZQMunicipio(QObject* parent) : TLayoutBase(parent) {
    SetTipoSeparadorCampos(QStringLiteral("|"));
    SetClasseObjeto(&TMunicipio::staticMetaObject);
    SetGravarLote(true);
    SetLinhasPorLote(kLinhasPorLote);
    SetGravarResiduoInsercao(true);
}

void TLayOutZQMunicipio::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    AdicionarCampo(1, QStringLiteral("COD_FMUNICIPIO"), QStringLiteral("Código do Município"),
                   tclString, 7, 0, 1, 7, QString(), true, QString(), opEsquerda, false);
    AdicionarCampo(2, QStringLiteral("DES_MUNICIPIO"), QStringLiteral("Descrição do Município"),
                   tclString, 60, 0, 9, 68, QString(), true, QString(), opEsquerda, false);
    AdicionarCampo(3, QStringLiteral("DTA_MUNICIPIO"),
                   QStringLiteral("Data de início da vigência do município"), tclDate, 8, 0, 70, 79,
                   QString(), true, QStringLiteral("0"), opEsquerda, false);
    AdicionarCampo(4, QStringLiteral("COD_FMUNICIPIO_GIA"),
                   QStringLiteral("Código GIA do município"), tclString, 8, 0, 70, 79, QString(),
                   true, QStringLiteral("0"), opEsquerda, false);
}

void TLayOutZQMunicipio::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                                 TTipoCampoLayout Tipo) {
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    // The code check only reads the value, and its exception passes through to the caller. The
    // date is cut by position: "01022003" gives "01", "02" and "2003", hence "01/02/2003". An
    // empty date is skipped, as the cuts would turn it into "//".
    if (NomeCampo.compare(QLatin1String("COD_FMUNICIPIO"), Qt::CaseInsensitive) == 0)
        TMunicipio::ValidarCodigoIntegracao(Valor);
    else if (NomeCampo.compare(QLatin1String("DTA_MUNICIPIO"), Qt::CaseInsensitive) == 0 &&
             !Valor.isEmpty())
        Valor = Valor.mid(0, 2) + QLatin1Char('/') + Valor.mid(2, 2) + QLatin1Char('/') +
                Valor.mid(4, 4);
}

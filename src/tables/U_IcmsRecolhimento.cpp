#include "U_IcmsRecolhimento.h"

#include "U_PesquisaTabelaCodigo.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("trim(o.cod_ficms_obrig_rec)");

TConsultaCodigo Consulta() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_ficms_obrig_rec o");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({QStringLiteral("o.cod_ficms_obrig_rec"), Separador(),
                              QStringLiteral("o.des_ficms_obrig_rec")});
    c.TextoPesquisa = Concatenar({kCodigo, Separador(), QStringLiteral("o.des_ficms_obrig_rec")});
    return c;
}

}  // namespace

QString SQLComboIcmsObrigRec(const QString& Valor) {
    TConsultaCodigo c = Consulta();
    c.Ordem = QStringLiteral("o.des_ficms_obrig_rec");
    const QString valor =
        Valor.contains(QLatin1Char('%')) ? Valor : QLatin1Char('%') + Valor + QLatin1Char('%');
    return SQLPesquisa(c, valor.trimmed());
}

QString SQLComboIcmsObrigRecChave(const QString& Valor) {
    return SQLCodigo(Consulta(), QStringLiteral("upper(") + kCodigo + QStringLiteral(") = ") +
                                     Texto(Valor.trimmed().toUpper()));
}

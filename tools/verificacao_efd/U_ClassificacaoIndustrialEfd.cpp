#include "U_ClassificacaoIndustrialEfd.h"

#include "U_LeiauteOficialEfd.h"

namespace VerificacaoEfd {

void TClassificacaoIndustrialEfd::Registro(int linha, const TRegistroOficial& r,
                                           const QStringList& campos) {
    if (r.Codigo == QLatin1String("0000")) {
        linha0000_ = linha;
        const int posicao = r.Posicao(QStringLiteral("IND_ATIV"));
        industrial_ = posicao > 0 && campos.value(posicao) == QLatin1String("0");
    } else if (r.Codigo == QLatin1String("0002")) {
        tem0002_ = true;
    }
}

void TClassificacaoIndustrialEfd::Encerrar(bool temRegistro, const TFalta& falta) const {
    if (!temRegistro || !industrial_ || tem0002_ || linha0000_ == 0)
        return;
    falta(linha0000_, QStringLiteral("0000"),
          QStringLiteral("IND_ATIV 0 (industrial ou equiparado) pede o registro 0002 com a "
                         "classificação do estabelecimento industrial (tabela 4.5.5), que o "
                         "arquivo não tem"));
}

}  // namespace VerificacaoEfd

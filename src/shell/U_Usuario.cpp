#include "U_Usuario.h"

#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"

TUsuario::TUsuario(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

TUsuario::~TUsuario() = default;

void TUsuario::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (Fcod_usuario <= 0 && FTipoOperacao != toInclusao)
        throw EVorstalAlert(QStringLiteral("O campo [Código] é de preenchimento obrigatório"));
    if (nom_usuario.isEmpty())
        throw EVorstalAlert(QStringLiteral("O campo [Nome] é de preenchimento obrigatório"));
    if (lgn_usuario.isEmpty())
        throw EVorstalAlert(QStringLiteral("O campo [Login] é de preenchimento obrigatório"));
    if (snh_usuario.isEmpty())
        throw EVorstalAlert(QStringLiteral("O campo [Senha] é de preenchimento obrigatório"));
}

void TUsuario::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    if (RecAtt.NomeCampo == QLatin1String("SNH_USUARIO")) {
        if (RecAtt.Tipoperacao == toInclusao) {
            RecAtt.ValorAtual = FuncoesBasicas::MD5(RecAtt.ValorAtual.toString());
            RecAtt.DesconsiderarCampo = false;
        } else {
            RecAtt.DesconsiderarCampo = true;
        }
    } else if (RecAtt.NomeCampo == QLatin1String("FLG_SUPERVISOR")) {
        if (RecAtt.ValorAtual.toString().isEmpty()) {
            RecAtt.ValorAtual = QStringLiteral("N");
            RecAtt.DesconsiderarCampo = false;
        }
    }
}

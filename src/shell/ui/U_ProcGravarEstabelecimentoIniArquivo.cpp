#include "U_ProcGravarEstabelecimentoIniArquivo.h"

#include "U_ArquivoIni.h"
#include "U_DM_Dados.h"
#include "U_VorstalException.h"

namespace {

TArquivoIni& Ini() {
    if (DM_Dados == nullptr || DM_Dados->ArquivoIni() == nullptr)
        throw EVorstalError(QStringLiteral("Arquivo de configuração não carregado."));
    return *DM_Dados->ArquivoIni();
}

}  // namespace

TGravarEstabelecimentoIni::TGravarEstabelecimentoIni(TConexaoServidor* ConexaoServidor,
                                                     QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TGravarEstabelecimentoIni::~TGravarEstabelecimentoIni() = default;

void TGravarEstabelecimentoIni::GravarArquivoIni(const QString& Estabelecimento,
                                                 bool GravarBranco) {
    if (Estabelecimento.trimmed().isEmpty() && !GravarBranco)
        return;
    TArquivoIni& ini = Ini();
    TParametroPadrao p = ini.ParametroPadrao();
    p.Cod_FEstabelecimento = Estabelecimento;
    ini.SetParametroPadrao(p);
    ini.GravarArquivoIni();
}

QString TGravarEstabelecimentoIni::ObterEstabelecimento() {
    TArquivoIni& ini = Ini();
    ini.LerArquivoIni();
    return ini.ParametroPadrao().Cod_FEstabelecimento;
}

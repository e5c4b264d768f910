#pragma once

// A record layout whose fields a test declares in a lambda, and small helpers to read its rows.

#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "U_ClientDataSet.h"
#include "U_Formatacao.h"
#include "U_LayoutBase.h"

class TLayoutTeste : public TLayoutBase {
  public:
    using TDefinir = std::function<void(TLayoutTeste&)>;
    explicit TLayoutTeste(TDefinir definir) : definir_(std::move(definir)) {}

    // AdicionarCampo with the arguments tests vary; the others as most layouts declare them.
    void Campo(int idx, const QString& nome, TTipoCampoLayout tipo, int tamanho = 0,
               int decimais = 0, const QString& padrao = QString(),
               const QString& preenc = QString(), TTipoOrientacaoPreenchimento lado = opDireita,
               int posIni = 0, bool somenteDataSet = false) {
        AdicionarCampo(idx, nome, QStringLiteral("Campo ") + nome, tipo, tamanho, decimais, posIni,
                       posIni > 0 ? posIni + tamanho - 1 : 0, padrao, false, preenc, lado,
                       somenteDataSet);
    }

    static std::unique_ptr<TLayoutTeste> Novo(TDefinir definir, const QString& separador,
                                              const QString& inicio = QString(),
                                              const QString& fim = QString()) {
        auto l = TLayoutBase::Criar<TLayoutTeste>(std::move(definir));
        l->SetTipoSeparadorCampos(separador);
        l->SetTipoInicializadorLinha(inicio);
        l->SetTipoFinalizadorLinha(fim);
        return l;
    }

  protected:
    void DefinirCampos() override {
        TLayoutBase::DefinirCampos();
        definir_(*this);
    }

  private:
    TDefinir definir_;
};

// The current row as "value;value;..." with "~" for a null: currency columns exact, floats in
// their shortest form, dates dd/mm/yyyy.
inline QString TextoLinha(const TClientDataSet& ds) {
    QStringList partes;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        const TField* f = ds.Fields(i);
        if (f->IsNull())
            partes << QStringLiteral("~");
        else if (f->DataType() == ftCurrency)
            partes << f->Value().value<Currency>().ToString();
        else if (f->DataType() == ftFloat)
            partes << FloatToStr(f->AsFloat());
        else
            partes << f->AsString();
    }
    return partes.join(QLatin1Char(';'));
}

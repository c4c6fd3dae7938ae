// The answers of the ad-data endpoint, which only a platform with conversion values asks.
#pragma once

#include "engine/reflect/Record.h"

namespace Kivo4 {

struct CpmResponse {
  std::string ad_type;
  std::string country;
  float cpm = 0;

  ENGINE_RECORD(ad_type, country, cpm);
};

struct CurrencyResponse {
  std::string country_code;
  float amount = 0;

  ENGINE_RECORD(country_code, amount);
};

struct ResponseData {
  std::vector<float> hex;
  std::vector<CpmResponse> cpm;
  std::vector<CurrencyResponse> currency;

  ENGINE_RECORD(hex, cpm, currency);
};

struct CpmResponseRoot {
  std::vector<CpmResponse> root;

  ENGINE_RECORD(root);
};

struct ConversionHexResponse {
  std::vector<float> values;

  ENGINE_RECORD(values);
};

} // namespace Kivo4
